#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Owns the traps that the player can set in the rooms.
// TODO(collectables): no trap can be had yet.
class TrapManager final : public engine::Component {
public:
    /// Gives the player every trap that comes with the location at `environmentIndex`.
    void UnlockStartingTraps(int /*environmentIndex*/) {}
};

} // namespace vusk::game
