#include "server/game/Scores.h"

#include "server/game/GameRoutes.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace vusk::server::game {
namespace {

/// Each faction's total is kept in this many rows, each of the players whose number falls to it, so that writers on
/// PostgreSQL seldom wait for one another's row.
constexpr std::int64_t FACTION_TOTAL_SHARDS = 16;

/// The player's score and faction in the competition, with their row held for this transaction (on PostgreSQL; a
/// writer on SQLite holds the whole store), so that the counts kept beside the scores follow from what it changes;
/// nothing when the player has no row there.
std::optional<std::pair<std::int64_t, std::int64_t>> HoldScoreRow(sql::Connection& db, std::int64_t eventId,
                                                                  std::int64_t userId) {
    // The row is locked and read in one statement.
    sql::Statement& row =
        db.Prepare("UPDATE game_scores SET score = score WHERE event_id = ? AND user_id = ? RETURNING score, faction");
    row.Bind(1, eventId).Bind(2, userId);
    std::optional<std::pair<std::int64_t, std::int64_t>> held;
    if (row.Step()) {
        held = std::pair(row.Int(0), row.Int(1));
    }
    row.Reset();
    return held;
}

/// Holds the player's row of the change's competition, or, when they have none, makes it with the score and raids
/// given, under the change's faction; true when it was made. Otherwise the change is told the score and faction that
/// the row held. A row that another writer made first, between the look and the insert, is held once it commits.
bool EnterOrHold(sql::Connection& db, ScoreChange& change, std::int64_t score, std::int64_t raids, std::int64_t now) {
    std::optional<std::pair<std::int64_t, std::int64_t>> held = HoldScoreRow(db, change.eventId, change.userId);
    if (!held) {
        if (db.Prepare("INSERT INTO game_scores (event_id, user_id, score, faction, raided_count, updated_at) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (event_id, user_id) DO NOTHING")
                .Bind(1, change.eventId)
                .Bind(2, change.userId)
                .Bind(3, score)
                .Bind(4, change.faction)
                .Bind(5, raids)
                .Bind(6, now)
                .Run() == 1) {
            change.entered = true;
            return true;
        }
        held = HoldScoreRow(db, change.eventId, change.userId);
    }
    change.held = held ? held->first : 0;
    change.heldFaction = held ? held->second : change.faction;
    return false;
}

} // namespace

ScoreChange CountRaid(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, std::int64_t now) {
    ScoreChange change{.eventId = tournamentId, .userId = defenderId, .faction = FactionOf(db, defenderId)};
    if (EnterOrHold(db, change, 0, 1, now)) {
        return change;
    }
    // A raid changes neither the defender's score nor the faction that it stands under. Nothing waits for the count,
    // so it goes to the store with the next statement.
    change.faction = change.heldFaction;
    db.SendWithNext(
        db.Prepare("UPDATE game_scores SET raided_count = raided_count + 1 WHERE event_id = ? AND user_id = ?")
            .Bind(1, tournamentId)
            .Bind(2, defenderId));
    return change;
}

ScoreChange AddScore(sql::Connection& db, std::int64_t eventId, std::int64_t userId, std::int64_t score,
                     std::int64_t now) {
    ScoreChange change{.eventId = eventId, .userId = userId, .faction = FactionOf(db, userId), .added = score};
    if (EnterOrHold(db, change, score, 0, now)) {
        return change;
    }
    // The row is already held (EnterOrHold), so the change goes to the store with the next statement.
    db.SendWithNext(db.Prepare("UPDATE game_scores SET score = score + ?, faction = ?, updated_at = ? WHERE event_id = "
                               "? AND user_id = ?")
                        .Bind(1, score)
                        .Bind(2, change.faction)
                        .Bind(3, now)
                        .Bind(4, eventId)
                        .Bind(5, userId));
    return change;
}

void CountForFactions(sql::Connection& db, std::initializer_list<ScoreChange> changes) {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> counts;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> totals;
    std::int64_t eventId = 0;
    for (const ScoreChange& change : changes) {
        eventId = change.eventId;
        // The player leaves the count of the score and faction that they stood at, and joins the one of now.
        const std::int64_t score = change.held + change.added;
        if (change.entered) {
            counts.emplace_back(change.faction, score, 1);
        } else if (change.heldFaction != change.faction || change.added != 0) {
            counts.emplace_back(change.heldFaction, change.held, -1);
            counts.emplace_back(change.faction, score, 1);
        }
        // A player who has changed faction takes their whole score over to the new one.
        const std::int64_t shard = change.userId % FACTION_TOTAL_SHARDS;
        if (!change.entered && change.heldFaction != change.faction) {
            totals.emplace_back(change.heldFaction, shard, -change.held);
            totals.emplace_back(change.faction, shard, score);
        } else {
            totals.emplace_back(change.faction, shard, change.added);
        }
    }
    // Each in the order of its key, the counts before the totals, so that two writers never hold one row each and
    // wait for the other's.
    std::ranges::sort(counts);
    std::ranges::sort(totals);
    // No reply waits for them, so they go to the store, in this order, with what the transaction runs next.
    for (const auto& [faction, score, players] : counts) {
        db.SendWithNext(
            db.Prepare("INSERT INTO game_score_counts (event_id, faction, score, players) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (event_id, faction, score) DO UPDATE SET players = game_score_counts.players + "
                       "excluded.players")
                .Bind(1, eventId)
                .Bind(2, faction)
                .Bind(3, score)
                .Bind(4, players));
    }
    for (const auto& [faction, shard, amount] : totals) {
        if (amount == 0) {
            continue;
        }
        db.SendWithNext(
            db.Prepare("INSERT INTO game_faction_totals (event_id, faction, shard, total) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (event_id, faction, shard) DO UPDATE SET total = game_faction_totals.total + "
                       "excluded.total")
                .Bind(1, eventId)
                .Bind(2, faction)
                .Bind(3, shard)
                .Bind(4, amount));
    }
}

} // namespace vusk::server::game
