#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Runs the player's attacks on other players' dungeons.
class PVPAttackRaidManager final : public SingletonInstance<PVPAttackRaidManager> {
public:
    // TODO(pvp): no attack is ever under way yet.
    bool IsRaiding() const { return false; }
    /// Whether the player gave up the attack that ended last.
    bool DidForfeit() const { return false; }
};

} // namespace vusk::game
