#pragma once

#include "server/sql/Database.h"

#include <cstdint>
#include <initializer_list>

namespace vusk::server::game {

/// What a score added to a player's changes in the count of players at each score and in the factions' totals.
struct ScoreChange {
    std::int64_t eventId = 0;
    std::int64_t userId = 0;
    /// The faction that the player scores under now, and the points added.
    std::int64_t faction = 0;
    std::int64_t added = 0;
    /// The player's score before, and the faction that it stood under; nothing when the player had no row.
    std::int64_t held = 0;
    std::int64_t heldFaction = 0;
    bool entered = false;
};
/// Counts a raid on the defender on the tournament's board. A defender who had no row there enters it at 0, which
/// the change returned says for CountForFactions.
ScoreChange CountRaid(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, std::int64_t now);
/// Adds to the player's score in the competition, under the faction that they hold now. The count of the players at
/// each score and the factions' totals follow with CountForFactions, which takes the last locks of the transaction
/// but the message's number: a writer that holds one of those rows then waits for no player's row.
ScoreChange AddScore(sql::Connection& db, std::int64_t eventId, std::int64_t userId, std::int64_t score,
                     std::int64_t now);
/// The changes of one transaction, all of one competition, together: their rows are taken in one order.
void CountForFactions(sql::Connection& db, std::initializer_list<ScoreChange> changes);

} // namespace vusk::server::game
