#pragma once

#include "base/JsonValue.h"
#include "server/game/Competition.h"

#include <array>
#include <optional>

namespace vusk::server::game {

/// A player's place in a competition.
struct Standing {
    std::int64_t score = 0;
    std::int64_t rank = 0;
    std::int64_t partition = 0;
};
/// Nothing when the player has no score there.
std::optional<Standing> StandingOf(sql::Connection& db, const Competition& competition, std::int64_t userId,
                                   std::int64_t now);

/// The event as "/event" gives it: the leaderboard rows that the player is shown ("lb": the best and those around
/// the player, in the player's partition), the player's own row ("us") and the factions' totals ("fs").
JsonObject EventObject(sql::Connection& db, const Competition& competition, std::int64_t userId, std::int64_t now);
/// The player's own row, or nothing when they have no score there.
std::optional<JsonObject> OwnRow(sql::Connection& db, const Competition& competition, std::int64_t userId,
                                 std::int64_t now);

/// Each faction's total, players' and bots' together, by the faction that each scored under; index 0 is faction 1.
std::array<std::int64_t, 3> FactionTotals(sql::Connection& db, const Competition& competition, std::int64_t now);
JsonObject FactionScoresObject(const std::array<std::int64_t, 3>& totals);
/// The factions from the best total to the worst; of equal totals, the lower number first.
std::array<std::int64_t, 3> FactionOrder(const std::array<std::int64_t, 3>& totals);

} // namespace vusk::server::game
