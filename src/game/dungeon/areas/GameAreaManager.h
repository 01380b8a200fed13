#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// A feature that the player's first steps unlock one by one. The numbers are stored, so they never change.
VUSK_ENUM(GameAreas, Invalid = -1, IVIWheel = 3, IAPStore = 9, MusicOnBoot = 14);

/// How far a feature has been unlocked.
class IGameAreaState {
public:
    virtual ~IGameAreaState() = default;

    virtual bool IsAvailable() const = 0;
};

/// Knows which features the player has reached.
// TODO(dungeon): every feature stays locked, as for a player who has not begun.
class GameAreaManager final : public engine::Component {
public:
    const IGameAreaState& GetArea(GameAreas /*area*/) const { return m_locked; }
    /// Marks a feature as calling for the player's attention.
    void CTAArea(GameAreas /*area*/, bool /*isCTA*/) {}

private:
    struct Locked final : IGameAreaState {
        bool IsAvailable() const override { return false; }
    };

    Locked m_locked;
};

} // namespace vusk::game
