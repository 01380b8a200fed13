#include "server/game/Competition.h"

#include "base/Json.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"
#include "server/platform/Events.h"
#include "server/platform/Inbox.h"
#include "server/sql/Schema.h"

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace vusk::server::game {
namespace {

constexpr std::int64_t DAY = 86400;
constexpr std::int64_t WEEK = 7 * DAY;
/// A Sunday noon, UTC (4 January 1970): the week of the calendar starts there.
constexpr std::int64_t WEEK_START = 3 * DAY + 12 * 3600;
/// The last tier is open downwards; the platform's rewards still need a bound.
constexpr std::int64_t LAST_PLACE = 1'000'000;

/// The leaderboard's rows that "/event" sends from the top: more than the game shows, so that its board is full.
constexpr std::int64_t TOP_ROWS = 35;
/// The game shows the rows within this many places of the player's.
constexpr std::int64_t NEAR_ROWS = 15;

/// Each faction's total is kept in this many rows, each of the players whose number falls to it, so that writers on
/// PostgreSQL seldom wait for one another's row.
constexpr std::int64_t FACTION_TOTAL_SHARDS = 16;

constexpr std::int64_t TOURNAMENT_BOTS = 45;
constexpr std::int64_t SPECIAL_BOTS_PER_FACTION = 40;
/// The best bot's final score, roughly: a tournament's points are rooms taken, an event's are assault points.
constexpr double TOURNAMENT_BOT_TOP = 600;
constexpr double SPECIAL_BOT_TOP = 20000;
/// How long the message that an event ended, and its prize with it, waits to be collected.
constexpr std::int64_t ENDED_MESSAGE_SECONDS = 30 * 24 * 3600;

const char* KindName(CompetitionKind kind) {
    return kind == CompetitionKind::Tournament ? "tournament" : "special";
}

Competition ReadCompetition(sql::Statement& row) {
    // Columns: event_id, kind, starts_at, ends_at, ended_at.
    Competition competition;
    competition.eventId = row.Int(0);
    competition.kind = row.Text(1) == "special" ? CompetitionKind::Special : CompetitionKind::Tournament;
    competition.startsAt = row.Int(2);
    competition.endsAt = row.Int(3);
    competition.ended = !row.IsNull(4);
    return competition;
}

std::optional<Competition> OneCompetition(sql::Statement& row) {
    std::optional<Competition> found;
    if (row.Step()) {
        found = ReadCompetition(row);
    }
    row.Reset();
    return found;
}

constexpr const char* COMPETITION_COLUMNS = "SELECT event_id, kind, starts_at, ends_at, ended_at FROM competitions ";

std::string PrizeText(const std::string& chest) {
    JsonObject prize;
    prize["ChestReward"] = JsonValue(chest);
    return JSON::Serialise(JsonValue(std::move(prize)));
}

/// One tier per tier chest, in each partition.
JsonArray Rewards(const GameTables& tables, CompetitionKind kind) {
    JsonArray rewards;
    const int partitions = kind == CompetitionKind::Tournament ? 1 : 3;
    for (int partition = 1; partition <= partitions; ++partition) {
        for (std::size_t tier = 0; tier < tables.tierChests.size(); ++tier) {
            const std::int64_t low = tables.tierChests[tier].first;
            const std::int64_t high =
                tier + 1 < tables.tierChests.size() ? tables.tierChests[tier + 1].first - 1 : LAST_PLACE;
            JsonObject item;
            item["type"] = JsonValue(1);
            item["amount"] = JsonValue(1);
            item["data"] = JsonValue(PrizeText(tables.tierChests[tier].second));
            JsonObject reward;
            reward["items"] = JsonValue(JsonArray{JsonValue(std::move(item))});
            reward["lb_min_rank"] = JsonValue(low);
            reward["lb_max_rank"] = JsonValue(high);
            reward["lb_partition"] = JsonValue(partition);
            rewards.emplace_back(std::move(reward));
        }
    }
    return rewards;
}

std::string BotName(std::mt19937_64& random) {
    static constexpr const char* FIRST[] = {"Gra",  "Vor", "Zul", "Mok", "Thra", "Kel", "Bru", "Dra",
                                            "Skar", "Nib", "Gol", "Ruk", "Fen",  "Og",  "Yar", "Wex"};
    static constexpr const char* SECOND[] = {"gash", "mir", "dak", "thos", "zog",  "ven", "bur",
                                             "lok",  "rik", "nax", "dul",  "fang", "mot", "grim"};
    std::string name = FIRST[random() % std::size(FIRST)];
    name += SECOND[random() % std::size(SECOND)];
    if (random() % 3 == 0) {
        name += ' ';
        name += FIRST[random() % std::size(FIRST)];
        name += SECOND[random() % std::size(SECOND)];
    }
    return name;
}

/// The computer players of a new competition: their final scores, which they reach bit by bit over its time, fill
/// its leaderboard when players are few.
void AddBots(sql::Connection& db, const GameTables& tables, const Competition& competition) {
    std::mt19937_64 random(static_cast<std::uint64_t>(competition.eventId) * 0x9E3779B97F4A7C15ULL);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    const bool tournament = competition.kind == CompetitionKind::Tournament;
    const std::int64_t count = tournament ? TOURNAMENT_BOTS : 3 * SPECIAL_BOTS_PER_FACTION;
    const double top = tournament ? TOURNAMENT_BOT_TOP : SPECIAL_BOT_TOP;
    std::vector<std::string> monsters;
    for (const auto& [id, level] : tables.monsters) {
        monsters.push_back(id);
    }
    sql::Statement& insert =
        db.Prepare("INSERT INTO competition_bots (event_id, bot_id, alias, faction, bot_type, level, monster_id, "
                   "final_score) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::int64_t index = 0; index < count; ++index) {
        const double strength = share(random);
        const auto type = strength > 2.0 / 3 ? BotType::Hard : strength > 1.0 / 3 ? BotType::Medium : BotType::Easy;
        insert.Bind(1, competition.eventId)
            .Bind(2, BOT_ID_BASE + competition.eventId * 1000 + index)
            .Bind(3, BotName(random))
            .Bind(4, 1 + index % 3)
            .Bind(5, static_cast<std::int64_t>(type))
            .Bind(6, 1 + static_cast<std::int64_t>(strength * (tables.maxPlayerLevel - 1)))
            .Bind(7, monsters[random() % monsters.size()])
            .Bind(8, 5 + static_cast<std::int64_t>(top * strength * strength))
            .Run();
    }
}

/// Starts the competition of the kind that runs from now until the calendar's period ends, unless another process
/// has just done so.
void StartNext(sql::Connection& db, const GameTables& tables, CompetitionKind kind, std::int64_t now) {
    const Period period = PeriodAt(now);
    std::int64_t startsAt = period.startsAt;
    // Only those that have ended count, so that a process that found none running while another started one
    // reaches the same start, and the store keeps one of the two.
    sql::Statement& last = db.Prepare("SELECT MAX(ends_at) FROM competitions WHERE kind = ? AND ends_at <= ?");
    last.Bind(1, KindName(kind)).Bind(2, now);
    if (last.Step() && !last.IsNull(0)) {
        startsAt = std::max(last.Int(0), startsAt);
    }
    last.Reset();

    Competition competition;
    competition.eventId = sql::NextId(db, "events");
    competition.kind = kind;
    competition.startsAt = startsAt;
    competition.endsAt = period.endsAt;
    const bool started = db.Prepare("INSERT INTO competitions (event_id, kind, starts_at, ends_at) VALUES (?, ?, ?, ?) "
                                    "ON CONFLICT (kind, starts_at) DO NOTHING")
                             .Bind(1, competition.eventId)
                             .Bind(2, KindName(kind))
                             .Bind(3, competition.startsAt)
                             .Bind(4, competition.endsAt)
                             .Run() == 1;
    if (!started) {
        return;
    }
    EventRecord event;
    event.id = static_cast<std::int32_t>(competition.eventId);
    if (kind == CompetitionKind::Special) {
        event.data["event_type"] = JsonValue(SPECIAL_EVENT_TYPE);
    }
    event.startTime = competition.startsAt;
    event.endTime = competition.endsAt;
    JsonObject board;
    board["id"] = JsonValue(competition.eventId);
    board["name"] = JsonValue(std::string(KindName(kind)) + "-" + std::to_string(competition.eventId));
    event.leaderboards.emplace_back(std::move(board));
    event.rewards = Rewards(tables, kind);
    SaveEvent(db, std::move(event));
    AddBots(db, tables, competition);

    NewMessage announcement;
    announcement.type = EVENT_ANNOUNCEMENT;
    announcement.data = JsonObject{{"event_id", JsonValue(competition.eventId)}};
    announcement.eventId = static_cast<std::int32_t>(competition.eventId);
    announcement.expiresAt = competition.endsAt;
    PostMessage(db, announcement, now);
}

/// Marks the competition ended, once whatever the number of processes that try. Its entrants are told when each
/// next reads the inbox (TellEndedCompetitions), so that an end costs the same for ten entrants as for a million.
void Finish(sql::Connection& db, const Competition& competition, std::int64_t now) {
    db.Prepare("UPDATE competitions SET ended_at = ? WHERE event_id = ? AND ended_at IS NULL")
        .Bind(1, now)
        .Bind(2, competition.eventId)
        .Run();
}

/// The filter of a partition: the whole tournament, or one faction of the special event.
std::string PartitionFilter(const Competition& competition, const char* table) {
    return competition.kind == CompetitionKind::Special ? std::string(" AND ") + table + ".faction = ?" : "";
}

/// The player's score and faction in the competition, with their row held for this transaction (on PostgreSQL; a
/// writer on SQLite holds the whole store), so that the counts kept beside the scores follow from what it changes;
/// nothing when the player has no row there.
std::optional<std::pair<std::int64_t, std::int64_t>> HoldScoreRow(sql::Connection& db, std::int64_t eventId,
                                                                  std::int64_t userId) {
    if (db.Prepare("UPDATE game_scores SET score = score WHERE event_id = ? AND user_id = ?")
            .Bind(1, eventId)
            .Bind(2, userId)
            .Run() == 0) {
        return std::nullopt;
    }
    sql::Statement& row = db.Prepare("SELECT score, faction FROM game_scores WHERE event_id = ? AND user_id = ?");
    row.Bind(1, eventId).Bind(2, userId);
    std::optional<std::pair<std::int64_t, std::int64_t>> held;
    if (row.Step()) {
        held = std::pair(row.Int(0), row.Int(1));
    }
    row.Reset();
    return held;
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

const char* BotTypeName(std::int64_t type) {
    switch (type) {
    case 1: return "Easy";
    case 2: return "Medium";
    case 3: return "Hard";
    default: return "NoType";
    }
}

std::int64_t Competition::Progress(std::int64_t now) const {
    if (endsAt <= startsAt || now >= endsAt) {
        return 1000;
    }
    return now <= startsAt ? 0 : (now - startsAt) * 1000 / (endsAt - startsAt);
}

std::int64_t Competition::PartitionOf(std::int64_t faction) const {
    return kind == CompetitionKind::Tournament ? 1 : faction;
}

Period PeriodAt(std::int64_t now) {
    std::int64_t weeks = (now - WEEK_START) / WEEK;
    if (now < WEEK_START + weeks * WEEK) {
        --weeks;
    }
    const std::int64_t sunday = WEEK_START + weeks * WEEK;
    const std::int64_t wednesday = sunday + 3 * DAY;
    return now < wednesday ? Period{sunday, wednesday} : Period{wednesday, sunday + WEEK};
}

void TellEndedCompetitions(sql::Connection& db, std::int64_t userId) {
    struct Untold {
        std::int64_t eventId;
        std::int64_t endedAt;
    };
    std::vector<Untold> untold;
    sql::Statement& rows =
        db.Prepare("SELECT s.event_id, c.ended_at FROM game_scores s JOIN competitions c ON c.event_id = s.event_id "
                   "WHERE s.user_id = ? AND s.told_message IS NULL AND c.ended_at IS NOT NULL "
                   "ORDER BY c.ended_at, s.event_id");
    rows.Bind(1, userId);
    while (rows.Step()) {
        untold.push_back({rows.Int(0), rows.Int(1)});
    }
    for (const Untold& ended : untold) {
        // The entrant's row is marked with the message's number before the message is written: a second reader of
        // the same inbox waits for the first one's mark and then finds the row told, so nobody is told twice.
        const std::int64_t id = sql::NextId(db, "inbox_messages");
        if (db.Prepare("UPDATE game_scores SET told_message = ? WHERE event_id = ? AND user_id = ? "
                       "AND told_message IS NULL")
                .Bind(1, id)
                .Bind(2, ended.eventId)
                .Bind(3, userId)
                .Run() != 1) {
            continue;
        }
        NewMessage message;
        message.id = id;
        message.userId = userId;
        message.type = EVENT_ENDED_MESSAGE;
        message.data = JsonObject{{"event_id", JsonValue(ended.eventId)}, {"id", JsonValue(ended.eventId)}};
        message.eventId = static_cast<std::int32_t>(ended.eventId);
        // A message without an expiry reads as long expired on the device, which then refuses to claim its prize.
        message.expiresAt = ended.endedAt + ENDED_MESSAGE_SECONDS;
        PostMessage(db, message, ended.endedAt);
    }
}

void AdvanceCompetitions(sql::Connection& db, const GameTables& tables, std::int64_t now) {
    bool running[2] = {false, false};
    std::vector<Competition> due;
    sql::Statement& open = db.Prepare(std::string(COMPETITION_COLUMNS) + "WHERE ended_at IS NULL");
    while (open.Step()) {
        const Competition competition = ReadCompetition(open);
        if (competition.endsAt <= now) {
            due.push_back(competition);
        } else {
            running[static_cast<int>(competition.kind)] = true;
        }
    }
    if (due.empty() && running[0] && running[1]) {
        return;
    }
    for (const Competition& competition : due) {
        Finish(db, competition, now);
    }
    for (const CompetitionKind kind : {CompetitionKind::Tournament, CompetitionKind::Special}) {
        if (!running[static_cast<int>(kind)]) {
            StartNext(db, tables, kind, now);
        }
    }
}

void EndCompetitionsNow(sql::Connection& db, const GameTables& tables, std::int64_t now) {
    for (const CompetitionKind kind : {CompetitionKind::Tournament, CompetitionKind::Special}) {
        if (const std::optional<Competition> running = RunningCompetition(db, kind, now)) {
            // One that began this very second ends a second later, so that its successor starts after it.
            const std::int64_t end = std::max(now, running->startsAt + 1);
            db.Prepare("UPDATE competitions SET ends_at = ? WHERE event_id = ?")
                .Bind(1, end)
                .Bind(2, running->eventId)
                .Run();
            if (std::optional<EventRecord> event = FindEvent(db, static_cast<std::int32_t>(running->eventId))) {
                event->endTime = end;
                SaveEvent(db, std::move(*event));
            }
        }
    }
    AdvanceCompetitions(db, tables, now);
}

std::optional<Competition> FindCompetition(sql::Connection& db, std::int64_t eventId) {
    return OneCompetition(db.Prepare(std::string(COMPETITION_COLUMNS) + "WHERE event_id = ?").Bind(1, eventId));
}

std::optional<Competition> RunningCompetition(sql::Connection& db, CompetitionKind kind, std::int64_t now) {
    // A competition that starts after now is still the current one: the clock was moved back past its start.
    return OneCompetition(db.Prepare(std::string(COMPETITION_COLUMNS) +
                                     "WHERE kind = ? AND ended_at IS NULL AND ends_at > ? ORDER BY ends_at LIMIT 1")
                              .Bind(1, KindName(kind))
                              .Bind(2, now));
}

std::optional<Competition> LastEndedCompetition(sql::Connection& db, CompetitionKind kind) {
    return OneCompetition(
        db.Prepare(std::string(COMPETITION_COLUMNS) +
                   "WHERE kind = ? AND ended_at IS NOT NULL ORDER BY ends_at DESC, event_id DESC LIMIT 1")
            .Bind(1, KindName(kind)));
}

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

std::string FactionChest(const GameTables& tables, std::int64_t place) {
    // The winning faction's members take the chest of the second tier, the others those below it.
    const std::size_t tier = std::min<std::size_t>(static_cast<std::size_t>(place), tables.tierChests.size() - 1);
    return tables.tierChests[tier].second;
}

ScoreChange CountRaid(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, std::int64_t now) {
    ScoreChange change{.eventId = tournamentId, .userId = defenderId, .faction = FactionOf(db, defenderId)};
    std::optional<std::pair<std::int64_t, std::int64_t>> held = HoldScoreRow(db, tournamentId, defenderId);
    if (!held) {
        if (db.Prepare("INSERT INTO game_scores (event_id, user_id, score, faction, raided_count, updated_at) "
                       "VALUES (?, ?, 0, ?, 1, ?) ON CONFLICT (event_id, user_id) DO NOTHING")
                .Bind(1, tournamentId)
                .Bind(2, defenderId)
                .Bind(3, change.faction)
                .Bind(4, now)
                .Run() == 1) {
            change.entered = true;
            return change;
        }
        held = HoldScoreRow(db, tournamentId, defenderId);
    }
    // A raid changes neither the defender's score nor the faction that it stands under.
    change.held = held ? held->first : 0;
    change.heldFaction = change.faction = held ? held->second : change.faction;
    db.Prepare("UPDATE game_scores SET raided_count = raided_count + 1 WHERE event_id = ? AND user_id = ?")
        .Bind(1, tournamentId)
        .Bind(2, defenderId)
        .Run();
    return change;
}

void SendRaidReport(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, const RaidReport& report,
                    std::int64_t now) {
    // The board's row first, then the message's number: every writer takes its locks in that order, so that two
    // raids at once never wait for each other.
    CountForFactions(db, {CountRaid(db, defenderId, tournamentId, now)});
    PostRaidReport(db, defenderId, report, now);
}

void PostRaidReport(sql::Connection& db, std::int64_t defenderId, const RaidReport& report, std::int64_t now) {
    JsonObject data;
    data["sender_id"] = JsonValue(report.attackerId);
    data["alias"] = JsonValue(report.attackerAlias);
    data["attacker_level"] = JsonValue(report.attackerLevel);
    data["attacker_power"] = JsonValue(report.attackerPower);
    data["defender_power"] = JsonValue(report.defenderPower);
    data["attackers_killed"] = JsonValue(report.attackersKilled);
    data["defenders_killed"] = JsonValue(report.defendersKilled);
    data["attackers_total"] = JsonValue(report.attackersTotal);
    data["defenders_total"] = JsonValue(report.defendersTotal);
    data["raid_location"] = JsonValue(report.location);
    data["monster_id"] = JsonValue(report.monsterId);
    data["score"] = JsonValue(report.score);
    NewMessage raided;
    raided.userId = defenderId;
    raided.type = RAIDED_MESSAGE;
    raided.data = std::move(data);
    PostMessage(db, raided, now);
}

void RaidByBotWhenDue(sql::Connection& db, const GameTables& tables, std::int64_t userId, std::int64_t now) {
    thread_local std::mt19937_64 random(std::random_device{}());
    const auto after = [&](std::int64_t least, std::int64_t most) {
        return now + std::uniform_int_distribution<std::int64_t>(least, most)(random);
    };
    const std::optional<Timer> due = ReadTimer(db, userId, "bot_raid");
    if (due && due->endsAt > now) {
        return;
    }
    // The first raid comes a while after the player is first seen, then one every few hours of play.
    WriteTimer(db, userId, "bot_raid", {.endsAt = due ? after(6 * 3600, 12 * 3600) : after(3600, 3 * 3600)});
    if (!due) {
        return;
    }
    sql::Statement& player =
        db.Prepare("SELECT faction, dungeon, defence_power, defenders FROM game_players WHERE user_id = ?");
    player.Bind(1, userId);
    if (!player.Step() || player.Int(3) <= 0) {
        player.Reset();
        return;
    }
    const std::int64_t faction = player.Int(0);
    const JsonValue dungeon = JSON::Deserialise(player.Text(1));
    RaidReport report;
    report.defenderPower = player.Int(2);
    report.defendersTotal = player.Int(3);
    player.Reset();
    const std::optional<Competition> tournament = RunningCompetition(db, CompetitionKind::Tournament, now);
    if (!tournament) {
        return;
    }
    sql::Statement& bots = db.Prepare("SELECT COUNT(*) FROM competition_bots WHERE event_id = ? AND faction <> ?");
    bots.Bind(1, tournament->eventId).Bind(2, faction);
    const std::int64_t count = bots.Step() ? bots.Int(0) : 0;
    bots.Reset();
    if (count == 0) {
        return;
    }
    sql::Statement& bot =
        db.Prepare("SELECT bot_id, alias, level, monster_id FROM competition_bots WHERE event_id = ? AND faction <> ? "
                   "ORDER BY bot_id LIMIT 1 OFFSET ?");
    bot.Bind(1, tournament->eventId).Bind(2, faction);
    bot.Bind(3, std::uniform_int_distribution<std::int64_t>(0, count - 1)(random));
    if (!bot.Step()) {
        bot.Reset();
        return;
    }
    report.attackerId = bot.Int(0);
    report.attackerAlias = bot.Text(1);
    report.attackerLevel = bot.Int(2);
    report.monsterId = bot.Text(3);
    bot.Reset();
    const auto roll = [&](std::int64_t least, std::int64_t most) {
        return std::uniform_int_distribution<std::int64_t>(least, std::max(least, most))(random);
    };
    report.attackerPower = report.defenderPower * roll(70, 130) / 100;
    report.attackersTotal = 5;
    report.attackersKilled = roll(0, report.attackersTotal);
    report.defendersKilled = roll(0, report.defendersTotal);
    report.location = std::clamp<std::int64_t>(dungeon["dloc"].AsInt64().value_or(0), 0, tables.locations - 1);
    report.score = roll(0, tables.roomsPerLocation);
    SendRaidReport(db, userId, tournament->eventId, report, now);
}

ScoreChange AddScore(sql::Connection& db, std::int64_t eventId, std::int64_t userId, std::int64_t score,
                     std::int64_t now) {
    ScoreChange change{.eventId = eventId, .userId = userId, .faction = FactionOf(db, userId), .added = score};
    std::optional<std::pair<std::int64_t, std::int64_t>> held = HoldScoreRow(db, eventId, userId);
    if (!held) {
        if (db.Prepare("INSERT INTO game_scores (event_id, user_id, score, faction, updated_at) VALUES (?, ?, ?, ?, ?) "
                       "ON CONFLICT (event_id, user_id) DO NOTHING")
                .Bind(1, eventId)
                .Bind(2, userId)
                .Bind(3, score)
                .Bind(4, change.faction)
                .Bind(5, now)
                .Run() == 1) {
            change.entered = true;
            return change;
        }
        held = HoldScoreRow(db, eventId, userId);
    }
    change.held = held ? held->first : 0;
    change.heldFaction = held ? held->second : change.faction;
    db.Prepare(
          "UPDATE game_scores SET score = score + ?, faction = ?, updated_at = ? WHERE event_id = ? AND user_id = ?")
        .Bind(1, score)
        .Bind(2, change.faction)
        .Bind(3, now)
        .Bind(4, eventId)
        .Bind(5, userId)
        .Run();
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
    for (const auto& [faction, score, players] : counts) {
        db.Prepare("INSERT INTO game_score_counts (event_id, faction, score, players) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (event_id, faction, score) DO UPDATE SET players = game_score_counts.players + "
                   "excluded.players")
            .Bind(1, eventId)
            .Bind(2, faction)
            .Bind(3, score)
            .Bind(4, players)
            .Run();
    }
    for (const auto& [faction, shard, amount] : totals) {
        if (amount == 0) {
            continue;
        }
        db.Prepare("INSERT INTO game_faction_totals (event_id, faction, shard, total) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (event_id, faction, shard) DO UPDATE SET total = game_faction_totals.total + "
                   "excluded.total")
            .Bind(1, eventId)
            .Bind(2, faction)
            .Bind(3, shard)
            .Bind(4, amount)
            .Run();
    }
}

} // namespace vusk::server::game
