#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class Trap;

/// Owns the traps that the player can set in the rooms.
// TODO(collectables): no trap can be had yet.
class TrapManager final : public engine::Component {
public:
    /// Gives the player every trap that comes with the location at `environmentIndex`.
    void UnlockStartingTraps(int /*environmentIndex*/) {}

    /// Recharges the trap fully for gems, or offers more gems when the wallet is short.
    void RechargeTrap(Trap& /*trap*/, std::string_view /*cause*/) {}
};

} // namespace vusk::game
