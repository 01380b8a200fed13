#pragma once

#include "base/JsonValue.h"
#include "server/game/Competition.h"

#include <string>

namespace vusk::server {

struct GameTables;

namespace game {

/// The prizes of the competition's leaderboard: one tier per tier chest, in each partition.
JsonArray CompetitionRewards(const GameTables& tables, CompetitionKind kind);

/// The chest that the faction in the place (1 to 3) takes for the competition.
std::string FactionChest(const GameTables& tables, std::int64_t place);

/// Writes the player's message for each competition that has ended since they last read the inbox and in which they
/// have a row, once, however many readers of the same inbox run at once. It writes in the caller's transaction.
void TellEndedCompetitions(sql::Connection& db, std::int64_t userId);

} // namespace game
} // namespace vusk::server
