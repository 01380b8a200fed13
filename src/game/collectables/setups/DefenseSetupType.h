#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The three dungeons that a defence set-up can describe: the player's own as audits raid it, the player's own as
/// other players will attack it, and the opponent's while the player attacks it.
VUSK_ENUM(DefenseSetupType, OwnAuditDefense = 0, OwnPvPDefense = 1, OpponentPvPDefense = 2, Num = 3);

namespace DefenseSetupTypeExtensions {

constexpr bool IsOwnDungeon(DefenseSetupType type) {
    return type == DefenseSetupType::OwnAuditDefense || type == DefenseSetupType::OwnPvPDefense;
}

constexpr bool IsOpponentDungeon(DefenseSetupType type) {
    return type == DefenseSetupType::OpponentPvPDefense;
}

} // namespace DefenseSetupTypeExtensions

} // namespace vusk::game
