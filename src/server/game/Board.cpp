#include "server/game/Board.h"

#include "server/game/GameRoutes.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace vusk::server::game {
namespace {

/// The leaderboard's rows that "/event" sends from the top: more than the game shows, so that its board is full.
constexpr std::int64_t TOP_ROWS = 35;
/// The game shows the rows within this many places of the player's.
constexpr std::int64_t NEAR_ROWS = 15;

/// The filter of a partition: the whole tournament, or one faction of the special event.
std::string PartitionFilter(const Competition& competition, const char* table) {
    return competition.kind == CompetitionKind::Special ? std::string(" AND ") + table + ".faction = ?" : "";
}

/// A row of a leaderboard, a player's or a bot's, with what places it.
struct BoardRow {
    std::int64_t id = 0;
    std::int64_t score = 0;
    std::int64_t faction = 0;
    std::int64_t raidedCount = 0;
    std::string alias;
    std::string monsterId;
    std::int64_t botType = 0;
    bool isBot = false;
    /// When a player reached the score; a bot's is 0.
    std::int64_t since = 0;
    /// A player who has uploaded a dungeon: whether they subscribe, and their level.
    std::optional<std::pair<bool, std::int64_t>> user;
};

/// The board's order: the higher score first, of equal scores the player before the bot and the one who reached it
/// first before the other.
bool Before(const BoardRow& a, const BoardRow& b) {
    return std::tuple(-a.score, a.isBot, a.since, a.id) < std::tuple(-b.score, b.isBot, b.since, b.id);
}

JsonObject RowObject(const BoardRow& row, std::int64_t rank, std::int64_t partition) {
    JsonObject object;
    object["id"] = JsonValue(row.id);
    object["score"] = JsonValue(row.score);
    object["faction"] = JsonValue(row.faction);
    object["raided_count"] = JsonValue(row.raidedCount);
    object["alias"] = JsonValue(row.alias);
    object["monster_id"] = JsonValue(row.monsterId);
    object["bot_type"] = JsonValue(BotTypeName(row.botType));
    object["rank"] = JsonValue(rank);
    object["partition"] = JsonValue(partition);
    if (row.user) {
        JsonObject user;
        user["sub"] = JsonValue(row.user->first);
        user["lvl"] = JsonValue(row.user->second);
        user["fac"] = JsonValue(row.faction);
        object["u"] = JsonValue(std::move(user));
    }
    return object;
}

/// Players' rows of a partition that meet `where` (with its values bound from the fourth on), at most `count` of
/// them in the order given, which walks the board's index: so that a row costs the same at the top of a board of a
/// million as of ten. The players' records are read for the rows chosen alone.
std::vector<BoardRow> PlayerRows(sql::Connection& db, const Competition& competition, std::int64_t partition,
                                 std::string_view where, std::string_view order, std::int64_t count,
                                 const std::vector<std::int64_t>& values) {
    const bool filtered = competition.kind == CompetitionKind::Special;
    const std::string sql =
        "SELECT b.user_id, b.score, b.faction, b.raided_count, b.updated_at, COALESCE(p.alias, ''), p.subscriber, "
        "p.level, COALESCE(p.monster_id, '') FROM (SELECT s.user_id, s.score, s.faction, s.raided_count, "
        "s.updated_at FROM game_scores s WHERE s.event_id = ?" +
        PartitionFilter(competition, "s") + " AND " + std::string(where) + " ORDER BY " + std::string(order) +
        " LIMIT ?) AS b LEFT JOIN game_players p ON p.user_id = b.user_id";
    sql::Statement& rows = db.Prepare(sql);
    int at = 1;
    rows.Bind(at++, competition.eventId);
    if (filtered) {
        rows.Bind(at++, partition);
    }
    for (const std::int64_t value : values) {
        rows.Bind(at++, value);
    }
    rows.Bind(at++, count);
    std::vector<BoardRow> board;
    while (rows.Step()) {
        BoardRow row;
        row.id = rows.Int(0);
        row.score = rows.Int(1);
        row.faction = rows.Int(2);
        row.raidedCount = rows.Int(3);
        row.since = rows.Int(4);
        row.alias = rows.Text(5);
        if (!rows.IsNull(6)) {
            row.user = std::pair(rows.Int(6) != 0, rows.Int(7));
        }
        row.monsterId = rows.Text(8);
        board.push_back(std::move(row));
    }
    return board;
}

/// Every bot of the partition, at the score that it has reached by now: a board holds a few dozen.
std::vector<BoardRow> BotRows(sql::Connection& db, const Competition& competition, std::int64_t partition,
                              std::int64_t now) {
    const bool filtered = competition.kind == CompetitionKind::Special;
    sql::Statement& rows = db.Prepare(
        "SELECT c.bot_id, c.final_score * ? / 1000, c.faction, c.raided_count, c.alias, c.bot_type, c.monster_id "
        "FROM competition_bots c WHERE c.event_id = ?" +
        PartitionFilter(competition, "c"));
    rows.Bind(1, competition.Progress(now)).Bind(2, competition.eventId);
    if (filtered) {
        rows.Bind(3, partition);
    }
    std::vector<BoardRow> bots;
    while (rows.Step()) {
        BoardRow row;
        row.id = rows.Int(0);
        row.score = rows.Int(1);
        row.faction = rows.Int(2);
        row.raidedCount = rows.Int(3);
        row.alias = rows.Text(4);
        row.botType = rows.Int(5);
        row.monsterId = rows.Text(6);
        row.isBot = true;
        bots.push_back(std::move(row));
    }
    return bots;
}

/// The rows of a partition that "/event" shows: the best, and those within a few places of the player's own.
JsonArray BoardRows(sql::Connection& db, const Competition& competition, std::int64_t partition, std::int64_t now,
                    std::int64_t userId, const std::optional<Standing>& own) {
    const std::vector<BoardRow> bots = BotRows(db, competition, partition, now);
    const auto sorted = [](std::vector<BoardRow> rows) {
        std::ranges::sort(rows, Before);
        return rows;
    };
    const auto join = [](std::vector<BoardRow> rows, const std::vector<BoardRow>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    };

    std::vector<BoardRow> top = sorted(join(
        PlayerRows(db, competition, partition, "1 = 1", "s.score DESC, s.updated_at, s.user_id", TOP_ROWS, {}), bots));
    top.resize(std::min<std::size_t>(top.size(), TOP_ROWS));
    JsonArray board;
    for (const BoardRow& row : top) {
        board.emplace_back(RowObject(row, std::int64_t(board.size()) + 1, partition));
    }
    if (!own || own->rank + NEAR_ROWS <= TOP_ROWS) {
        return board;
    }

    // The places from just below the best rows, or from a few above the player's, to a few below it. The rows on
    // either side are found from the player's own row by the board's index, never by counting down from the top.
    const std::int64_t from = std::max(TOP_ROWS, own->rank - NEAR_ROWS - 1);
    const std::vector<BoardRow> mine =
        PlayerRows(db, competition, partition, "s.user_id = ?", "s.user_id", 1, {userId});
    if (mine.empty()) {
        return board;
    }
    const BoardRow& self = mine.front();
    std::vector<BoardRow> ahead;
    std::vector<BoardRow> behind;
    for (const BoardRow& bot : bots) {
        (Before(bot, self) ? ahead : behind).push_back(bot);
    }
    const std::int64_t above = std::max<std::int64_t>(0, own->rank - 1 - from);
    if (above > 0) {
        ahead = sorted(
            join(join(PlayerRows(db, competition, partition, "s.score > ?",
                                 "s.score ASC, s.updated_at DESC, s.user_id DESC", above, {self.score}),
                      PlayerRows(db, competition, partition, "s.score = ? AND (s.updated_at, s.user_id) < (?, ?)",
                                 "s.updated_at DESC, s.user_id DESC", above, {self.score, self.since, self.id})),
                 ahead));
        const std::size_t shown = std::min<std::size_t>(ahead.size(), std::size_t(above));
        for (std::size_t i = ahead.size() - shown; i < ahead.size(); ++i) {
            board.emplace_back(RowObject(ahead[i], own->rank - std::int64_t(ahead.size() - i), partition));
        }
    }
    if (own->rank > from) {
        board.emplace_back(RowObject(self, own->rank, partition));
    }
    // Below the player, the places past the best rows, when the player is among them.
    const std::int64_t skipped = std::max<std::int64_t>(0, from - own->rank);
    behind =
        sorted(join(join(PlayerRows(db, competition, partition, "s.score = ? AND (s.updated_at, s.user_id) > (?, ?)",
                                    "s.updated_at, s.user_id", NEAR_ROWS, {self.score, self.since, self.id}),
                         PlayerRows(db, competition, partition, "s.score < ?", "s.score DESC, s.updated_at, s.user_id",
                                    NEAR_ROWS, {self.score})),
                    behind));
    for (std::int64_t i = skipped; i < NEAR_ROWS && i < std::int64_t(behind.size()); ++i) {
        board.emplace_back(RowObject(behind[std::size_t(i)], own->rank + 1 + i, partition));
    }
    return board;
}

} // namespace

std::optional<Standing> StandingOf(sql::Connection& db, const Competition& competition, std::int64_t userId,
                                   std::int64_t now) {
    sql::Statement& own =
        db.Prepare("SELECT score, faction, updated_at FROM game_scores WHERE event_id = ? AND user_id = ?");
    own.Bind(1, competition.eventId).Bind(2, userId);
    if (!own.Step()) {
        own.Reset();
        return std::nullopt;
    }
    Standing standing{.score = own.Int(0), .partition = competition.PartitionOf(own.Int(1))};
    const std::int64_t since = own.Int(2);
    own.Reset();
    const bool filtered = competition.kind == CompetitionKind::Special;

    // The players at each higher score, kept as scores change, and the equal ones reached first, a range of the
    // board's index: neither grows with the players ahead.
    sql::Statement& players =
        db.Prepare("SELECT (SELECT COALESCE(SUM(c.players), 0) FROM game_score_counts c WHERE c.event_id = ?" +
                   PartitionFilter(competition, "c") +
                   " AND c.score > ?) + (SELECT COUNT(*) FROM game_scores s WHERE s.event_id = ?" +
                   PartitionFilter(competition, "s") + " AND s.score = ? AND (s.updated_at, s.user_id) < (?, ?))");
    int at = 1;
    for (int count = 0; count < 2; ++count) {
        players.Bind(at++, competition.eventId);
        if (filtered) {
            players.Bind(at++, standing.partition);
        }
        players.Bind(at++, standing.score);
    }
    players.Bind(at++, since).Bind(at++, userId);
    const std::int64_t playersAhead = players.Step() ? players.Int(0) : 0;
    players.Reset();

    sql::Statement& bots = db.Prepare("SELECT COUNT(*) FROM competition_bots b WHERE b.event_id = ?" +
                                      PartitionFilter(competition, "b") + " AND b.final_score * ? / 1000 > ?");
    at = 1;
    bots.Bind(at++, competition.eventId);
    if (filtered) {
        bots.Bind(at++, standing.partition);
    }
    bots.Bind(at++, competition.Progress(now)).Bind(at++, standing.score);
    const std::int64_t botsAhead = bots.Step() ? bots.Int(0) : 0;
    bots.Reset();
    standing.rank = playersAhead + botsAhead + 1;
    return standing;
}

std::optional<JsonObject> OwnRow(sql::Connection& db, const Competition& competition, std::int64_t userId,
                                 std::int64_t now) {
    const std::optional<Standing> standing = StandingOf(db, competition, userId, now);
    if (!standing) {
        return std::nullopt;
    }
    sql::Statement& own =
        db.Prepare("SELECT s.score, s.faction, s.raided_count, COALESCE(p.alias, ''), p.subscriber, p.level, "
                   "COALESCE(p.monster_id, '') FROM game_scores s LEFT JOIN game_players p ON p.user_id = s.user_id "
                   "WHERE s.event_id = ? AND s.user_id = ?");
    own.Bind(1, competition.eventId).Bind(2, userId);
    if (!own.Step()) {
        own.Reset();
        return std::nullopt;
    }
    // The same row as the board's, without sorting the board to find it.
    JsonObject row;
    row["id"] = JsonValue(userId);
    row["score"] = JsonValue(own.Int(0));
    row["faction"] = JsonValue(own.Int(1));
    row["raided_count"] = JsonValue(own.Int(2));
    row["alias"] = JsonValue(own.Text(3));
    row["monster_id"] = JsonValue(own.Text(6));
    row["bot_type"] = JsonValue(BotTypeName(0));
    row["rank"] = JsonValue(standing->rank);
    row["partition"] = JsonValue(standing->partition);
    if (!own.IsNull(4)) {
        JsonObject user;
        user["sub"] = JsonValue(own.Int(4) != 0);
        user["lvl"] = JsonValue(own.Int(5));
        user["fac"] = JsonValue(own.Int(1));
        row["u"] = JsonValue(std::move(user));
    }
    own.Reset();
    return row;
}

JsonObject EventObject(sql::Connection& db, const Competition& competition, std::int64_t userId, std::int64_t now) {
    const std::optional<Standing> own = StandingOf(db, competition, userId, now);
    const std::int64_t partition = own ? own->partition : competition.PartitionOf(FactionOf(db, userId));
    JsonArray rows = BoardRows(db, competition, partition, now, userId, own);
    JsonObject event;
    event["id"] = JsonValue(competition.eventId);
    if (own) {
        for (const JsonValue& row : rows) {
            if (row["id"].AsInt64() == userId) {
                event["us"] = row;
            }
        }
    }
    event["lb"] = JsonValue(std::move(rows));
    event["fs"] = JsonValue(FactionScoresObject(FactionTotals(db, competition, now)));
    return event;
}

std::array<std::int64_t, 3> FactionTotals(sql::Connection& db, const Competition& competition, std::int64_t now) {
    std::array<std::int64_t, 3> totals{};
    // The players' part is kept as it changes, a few rows for each faction, rather than summed over every score.
    sql::Statement& players =
        db.Prepare("SELECT faction, SUM(total) FROM game_faction_totals WHERE event_id = ? AND faction BETWEEN 1 AND 3 "
                   "GROUP BY faction");
    players.Bind(1, competition.eventId);
    while (players.Step()) {
        totals[players.Int(0) - 1] += players.Int(1);
    }
    sql::Statement& bots = db.Prepare("SELECT faction, SUM(final_score * ? / 1000) FROM competition_bots "
                                      "WHERE event_id = ? AND faction BETWEEN 1 AND 3 GROUP BY faction");
    bots.Bind(1, competition.Progress(now)).Bind(2, competition.eventId);
    while (bots.Step()) {
        totals[bots.Int(0) - 1] += bots.Int(1);
    }
    return totals;
}

JsonObject FactionScoresObject(const std::array<std::int64_t, 3>& totals) {
    JsonObject scores;
    for (int faction = 1; faction <= 3; ++faction) {
        scores[std::to_string(faction)] = JsonValue(totals[faction - 1]);
    }
    return scores;
}

std::array<std::int64_t, 3> FactionOrder(const std::array<std::int64_t, 3>& totals) {
    std::array<std::int64_t, 3> order = {1, 2, 3};
    std::ranges::stable_sort(order, [&](std::int64_t a, std::int64_t b) { return totals[a - 1] > totals[b - 1]; });
    return order;
}

} // namespace vusk::server::game
