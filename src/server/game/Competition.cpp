#include "server/game/Competition.h"

#include "base/Json.h"
#include "server/game/GameTables.h"
#include "server/game/Prizes.h"
#include "server/platform/Events.h"
#include "server/platform/Inbox.h"
#include "server/sql/Schema.h"

#include <algorithm>
#include <random>
#include <vector>

namespace vusk::server::game {
namespace {

constexpr std::int64_t DAY = 86400;
constexpr std::int64_t WEEK = 7 * DAY;
/// A Sunday noon, UTC (4 January 1970): the week of the calendar starts there.
constexpr std::int64_t WEEK_START = 3 * DAY + 12 * 3600;
constexpr std::int64_t TOURNAMENT_BOTS = 45;
constexpr std::int64_t SPECIAL_BOTS_PER_FACTION = 40;
/// The player for whom a tournament's top tier should be within reach comes by this many times a day, and attacks on
/// each visit until the period's keys are all found. Each attack finds a key in every room that it takes and scores
/// those rooms, so a visit scores every room of as many attacks as the keys take: 16 on the present tables, some 64 a
/// day. The best bot ends a little above that pace over the tournament's whole length, a room a day more (260 in a
/// tournament of four days, 195 in one of three); with the fourth place (from the square of its strength) mostly at
/// five sixths of it, such a player ends in the top tier, and one who comes by less often must race for it.
constexpr double TOURNAMENT_VISITS_PER_DAY = 4;
constexpr double TOURNAMENT_BOT_LEAD_PER_DAY = 1;
/// An event's points are assault points, which the tables do not bound: its best bot ends near this many a day.
constexpr double SPECIAL_BOT_TOP_PER_DAY = 5000;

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

/// The best bot's final score, roughly: what the competition's pace allows over its length.
double BotTop(const GameTables& tables, const Competition& competition) {
    const double days = static_cast<double>(std::max<std::int64_t>(competition.endsAt - competition.startsAt, 0)) / DAY;
    if (competition.kind == CompetitionKind::Special) {
        return SPECIAL_BOT_TOP_PER_DAY * days;
    }
    const int rooms = tables.roomsPerLocation;
    const int attacksPerVisit = (tables.keysPerPeriod + rooms - 1) / rooms;
    return days * (TOURNAMENT_VISITS_PER_DAY * attacksPerVisit * rooms + TOURNAMENT_BOT_LEAD_PER_DAY);
}

/// The computer players of a new competition: their final scores, which they reach bit by bit over its time, fill
/// its leaderboard when players are few.
void AddBots(sql::Connection& db, const GameTables& tables, const Competition& competition) {
    std::mt19937_64 random(static_cast<std::uint64_t>(competition.eventId) * 0x9E3779B97F4A7C15ULL);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    const bool tournament = competition.kind == CompetitionKind::Tournament;
    const std::int64_t count = tournament ? TOURNAMENT_BOTS : 3 * SPECIAL_BOTS_PER_FACTION;
    const double top = BotTop(tables, competition);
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
    event.rewards = CompetitionRewards(tables, kind);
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

} // namespace vusk::server::game
