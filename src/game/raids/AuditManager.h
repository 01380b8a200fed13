#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Decides when and where the next audit of the player's dungeon comes, and counts down to it.
// TODO(raids): the countdown, the choice of location and the start of the audit. Until then there is no countdown
// to shorten.
class AuditManager final : public SingletonInstance<AuditManager> {
public:
    /// Brings the next audit closer by that many seconds, without ever starting it.
    void AddTimeButDontComplete(double /*deltaTime*/) {}
};

} // namespace vusk::game
