#pragma once

#include "engine/scene/Component.h"
#include "game/app/PrefabPool.h"
#include "game/app/managers/IInitialised.h"

#include <vector>

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class IFloor;
class RaidCharacter;

/// A health bar: green while the fighter has a quarter of its health or more, red below.
class RaiderHealthUI final : public engine::Component {
public:
    static void Describe(engine::Type<RaiderHealthUI>& type);

    static constexpr float LOW_HEALTH = 0.25f;

    void Show() { GetNode().SetActive(true); }
    void Hide() { GetNode().SetActive(false); }
    /// The share of its health that the fighter has left, 0 to 1.
    void SetValue(float ratio);
    void Reset() { SetValue(1); }

private:
    engine::Ref<engine::Image> m_green;
    engine::Ref<engine::Node> m_greenContainer;
    engine::Ref<engine::Image> m_red;
    engine::Ref<engine::Node> m_redContainer;
};

/// The display over one raider or defender: its health bar, placed over the fighter's view on the floor the fighter
/// is on. It is lent by the raider display manager and keeps the bar it was first given.
class RaiderUI final : public engine::Component {
public:
    static void Describe(engine::Type<RaiderUI>& type);

    RaiderHealthUI* Health() const { return m_health.Get(); }
    RaidCharacter* Target() const { return m_target.Get(); }
    bool IsInitialised() const { return m_initialised; }

    /// Makes the health bar once, from the template of the pool it came from.
    void Initialise(const RaiderHealthUI& healthTemplate);
    void SetTarget(RaidCharacter* view);
    /// Full health.
    void ResetElements();
    /// Moves onto the floor of the fighter's room, over the fighter.
    void TrackTarget();

private:
    engine::Ref<RaiderHealthUI> m_health;
    engine::Ref<RaidCharacter> m_target;
    bool m_initialised = false;
    IFloor* m_floor = nullptr;
    /// How far over the view's origin the display sits, in world units.
    float m_verticalOffset = 70;
};

class RaiderUIPool final : public PrefabPool<RaiderUI> {};

/// Lends the displays over the fighters of a raid from pools, one for raiders and one for defenders, and keeps the
/// raiders' displays over their heroes each frame, drawn nearest last. The dungeon view initialises it; the raid
/// views borrow a display when they are bound and give it back when they go.
class RaiderUIManager final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<RaiderUIManager>& type);

    void Initialise() override;
    void Shutdown() override {}
    bool IsInitialised() const { return m_initialised; }

    /// A display for a raider's or a defender's view; null for any other kind.
    RaiderUI* AttachUI(RaidCharacter& raidCharacter);
    void DetachUI(RaiderUI* ui, RaidCharacter& raidCharacter);

    /// The raiders' displays, in the order they are drawn (the first is drawn over the others).
    const std::vector<engine::Ref<RaiderUI>>& TrackedDisplays() const { return m_tracked; }
    /// What each frame does once the manager is initialised: follow, then sort.
    void TrackAll();

private:
    void OnLateUpdate() override;

    engine::Ref<RaiderUI> m_characterTemplate;
    engine::Ref<RaiderHealthUI> m_attackerHealthTemplate;
    engine::Ref<RaiderHealthUI> m_defenderHealthTemplate;
    engine::Ref<RaiderUIPool> m_raiderPool;
    engine::Ref<RaiderUIPool> m_defenderPool;
    std::vector<engine::Ref<RaiderUI>> m_tracked;
    bool m_initialised = false;
};

} // namespace vusk::game
