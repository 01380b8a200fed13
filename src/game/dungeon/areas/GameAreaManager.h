#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/dungeon/areas/GameAreaState.h"
#include "game/profile/IProfileDelegate.h"

#include <memory>
#include <vector>

namespace vusk::game {

/// Knows which features the player has reached, which of them call for attention and what badges they carry. It
/// keeps one state for every member of GameAreas, Invalid included, from Initialise to the end of the run.
///
/// Only the player's first steps lock and unlock features; the areas listed in `autoUnlock` (or all, with
/// `autoUnlockAll`) start unlocked, and what the profile stored wins over that. Changes are announced on
/// OnGameAreaUpdated from the end of the profile's load on; before it they apply silently, and the load ends by
/// announcing every area once. A number outside the enumeration has no state: asking for it throws.
class GameAreaManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static void Describe(engine::Type<GameAreaManager>& type);

    const IGameAreaState& GetArea(GameAreas area) const { return State(area); }

    /// Each of these does nothing when the area already is so; otherwise it changes, announces and, for the lock,
    /// queues the area's own save.
    void UnlockArea(GameAreas area);
    void LockArea(GameAreas area);
    void CTAArea(GameAreas area, bool isCTA);
    void BadgeArea(GameAreas area, BadgeTypes type, int badgeCount);
    /// Unlocks every area in the order of the enumeration, as skipping the first steps does.
    void UnlockAll();

    /// In the order of the enumeration's values.
    const std::vector<std::unique_ptr<GameAreaState>>& GameAreaStates() const { return m_gameAreaList; }

    void Initialise() override;
    void Shutdown() override {}

    std::string Id() const override { return "GameAreaManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    Event<const IGameAreaState&> OnGameAreaUpdated;

private:
    GameAreaState& State(GameAreas area) const;
    void SetAvailable(GameAreas area, bool isAvailable);
    void Notify(const GameAreaState& state);

    std::vector<std::unique_ptr<GameAreaState>> m_gameAreaList;
    bool m_autoUnlockAll = false;
    std::vector<GameAreas> m_autoUnlock;
    bool m_profileLoaded = false;
};

} // namespace vusk::game
