#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The three defences a player's game knows: its own dungeon as audits meet it, its own defence as other players
/// meet it, and the dungeon of an opponent under attack.
VUSK_ENUM(DefenseSetupType, OwnAuditDefense = 0, OwnPvPDefense = 1, OpponentPvPDefense = 2, Num = 3);

} // namespace vusk::game
