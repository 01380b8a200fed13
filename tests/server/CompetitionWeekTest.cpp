/*
 * Plays a week of competitions against a live server process, then compares the server's store
 * with what the players were told. The fixture starts the server on one database backend; the test
 * creates a hundred accounts and lets eight threads play and collect prizes in rounds, moving the
 * server's clock between rounds. Workers record accepted scores, raids, prizes and faults in one
 * shared ledger. Once the last round has joined, the main thread reads the database directly and
 * holds its rows against that ledger, so the ledger must hold what the server accepted and nothing
 * that it refused.
 */
#include "ServerProcess.h"
#include "server/Clock.h"
#include "server/ServerFolder.h"
#include "server/game/Competition.h"

#include <array>
#include <csignal>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace vusk::server {
namespace {

using test::At;
using test::Envelopes;
using test::GameCalls;
using test::ServerProcess;
using test::TemporaryFolder;
using test::TestStore;

constexpr int PLAYERS = 100;
constexpr int THREADS = 8;
constexpr std::int64_t STEP_HOURS = 6;
// Integer division: 168 hours in steps of 6 give 28 turns. A step that does not divide 168 would
// cut the week short, and one of 24 hours or more would also upset the daily collection, which
// runs on every fourth turn.
constexpr int STEPS = 7 * 24 / STEP_HOURS;
// The highest score that a raid report may carry. Play draws from 0 to 8 and expects 9 to be
// refused.
constexpr int ROOMS = 8;

struct Player {
    std::int64_t id = 0;
    std::string session;
    std::int64_t faction = 0;
    // When false, the player uploads a dungeon with empty "mon" and "tra" lists. Matchmaking must
    // then not offer it, and no raid report may reach its owner.
    bool defended = true;
};

/// What the simulated players saw the server accept, to hold its records against.
struct Ledger {
    // Guards every member below while workers run. The main thread reads them without it, which
    // holds only because ForEachPlayer joins its threads before returning.
    std::mutex mutex;
    /// By event, then player: the points that the server answered as counted.
    std::map<std::int64_t, std::map<std::int64_t, std::int64_t>> scores;
    /// By defender: the raids by other players that the server counted.
    std::map<std::int64_t, int> raidsOn;
    /// (event, player) of every prize that the server was ready to pay.
    std::multiset<std::pair<std::int64_t, std::int64_t>> prizes;
    std::multiset<std::pair<std::int64_t, std::int64_t>> factionChests;
    // Filled from worker threads and turned into test failures on the main thread after the
    // rounds.
    std::vector<std::string> faults;

    // Takes the mutex itself, so it must not be called by code that already holds it. It drops new
    // faults once twenty are kept, so that one broken endpoint does not flood the output.
    void Fault(std::string what) {
        const std::lock_guard lock(mutex);
        if (faults.size() < 20) {
            faults.push_back(std::move(what));
        }
    }
};

/// One simulated player's connection: its own client, and its own signers.
struct Seat {
    explicit Seat(const std::string& url) : client(url, std::chrono::seconds(20)) {}

    JsonValue Game(const Player& player, const std::string& path, JsonObject args = {}) {
        // The body is serialised once and that same string goes both to the header builder and
        // into the request, since the headers are made from its exact text.
        const std::string body = calls.Body(std::move(args));
        return JSON::Deserialise(client.Post("/vusk" + path, body, calls.Headers(body, player.session)).body);
    }
    // Unlike Game, the session travels in the body's envelope here, and nullopt stands for a
    // caller who has not logged in yet.
    JsonValue Platform(const std::string& path, JsonObject args, std::optional<std::string> session) {
        return JSON::Deserialise(client.Post(path, envelopes.Body(std::move(args), std::move(session))).body);
    }

    HttpClient client;
    Envelopes envelopes;
    GameCalls calls;
    // Seeded afresh on each run, so no two runs play the same week. The checks must therefore hold
    // for whatever is drawn, and a failure may not repeat on the next run.
    std::mt19937_64 random{std::random_device{}()};
};

// A reply that is not an object counts as failed too, so a caller that gets false may look up
// members in it.
bool Failed(const JsonValue& reply) {
    return reply.Find("error") != nullptr || !reply.AsObject();
}

/// The players' own dungeon: of their faction, with defenders unless they left it empty.
JsonObject DungeonOf(const Player& player, std::int64_t power) {
    JsonObject dungeon = test::FullDungeon();
    dungeon.erase("alias");
    dungeon["fac"] = JsonValue(player.faction);
    dungeon["def_pow"] = JsonValue(power);
    if (!player.defended) {
        dungeon["mon"] = JsonValue(JsonArray());
        dungeon["tra"] = JsonValue(JsonArray());
    }
    return dungeon;
}

// The event is sent as -1, so the server picks the one to score, and Play learns which from the
// reply. Only the defender and the score vary between reports; the other figures are fixed filler.
JsonObject AttackReport(std::int64_t defender, std::int64_t score) {
    JsonObject report{{"event_id", JsonValue(-1)}, {"defender_id", JsonValue(defender)}, {"score", JsonValue(score)}};
    for (const char* stat : {"attacker_level", "power", "defender_power", "attackers_killed", "defenders_killed"}) {
        report[stat] = JsonValue(2);
    }
    report["monster_id"] = JsonValue("rare_troll");
    report["attackers_total"] = JsonValue(5);
    report["defenders_total"] = JsonValue(2);
    report["raid_location"] = JsonValue(3);
    report["nuf_battle"] = JsonValue(false);
    return report;
}

// The fixture, run once per backend. Each run has its own folder, store, server and ledger, so
// nothing carries over from one backend to the other.
class CompetitionWeek : public ::testing::TestWithParam<sql::Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        m_store = std::make_unique<TestStore>(GetParam());
        std::vector<std::string> flags;
        // An empty flag means that the server keeps its own SQLite file in its data directory,
        // which is the file that Store opens later.
        if (const std::string database = m_store->DatabaseFlag(); !database.empty()) {
            flags.insert(flags.end(), {"--database", database});
        }
        m_server = std::make_unique<ServerProcess>(m_folder.Path(), flags);
        ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
    }

    void TearDown() override {
        // The server pointer is null if SetUp ended early, since GoogleTest still calls TearDown
        // then. After a failure, at most ten log lines that contain " failed: " are printed, to
        // keep the cause readable among the many requests.
        if (m_server && HasFailure()) {
            std::istringstream log(m_server->Log());
            int shown = 0;
            for (std::string line; std::getline(log, line) && shown < 10;) {
                if (line.find(" failed: ") != std::string::npos) {
                    std::cout << line << "\n";
                    ++shown;
                }
            }
        }
        if (m_server) {
            // A clean stop is part of the test: the server must answer SIGTERM with 0.
            EXPECT_EQ(m_server->Signal(SIGTERM), 0) << m_server->Log();
        }
    }

    // Opens a second connection to the database that the running server uses, so that the checks
    // see stored rows and not the server's own account of them.
    std::unique_ptr<sql::Connection> Store() {
        if (GetParam() == sql::Backend::Postgres) {
            return sql::Connect(m_store->GetLocation());
        }
        return sql::Connect(sql::Location{sql::Backend::Sqlite, m_server->DataDir() + "/" + ServerFolder::STORE_FILE});
    }

    /// Runs `work` for every player, spread over the seats, and waits for all.
    void ForEachPlayer(const std::function<void(Seat&, Player&)>& work) {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                Seat& seat = *m_seats[t];
                // Thread t takes players t, t + 8, t + 16 and so on: with 100 players, threads 0
                // to 3 get 13 each and the others 12. No player or seat is shared between threads
                // within a round, so work may change its Player without a lock.
                for (std::size_t index = t; index < m_players.size(); index += THREADS) {
                    work(seat, m_players[index]);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    /// One player's turn: log in, attack whoever matchmaking offers, report (sometimes twice, sometimes wrongly),
    /// and run an event assault.
    void Play(Seat& seat, Player& player) {
        if (Failed(seat.Game(player, "/2/user/login", {{"ts", JsonValue(1.0)}}))) {
            return m_ledger.Fault("a log-in failed");
        }
        // Picks one of the two other factions and never the player's own. For faction 3 the draw
        // gives 1 + 3 % 3 = 1 or 1 + 4 % 3 = 2; for faction 1 it gives 2 or 3.
        const std::int64_t target = 1 + (player.faction + seat.random() % 2) % 3;
        const JsonValue match = seat.Game(player, "/5/event/matchmake",
                                          {{"event_id", JsonValue(-1)},
                                           {"cooldown", JsonValue(600)},
                                           {"user_faction_id", JsonValue(player.faction)},
                                           {"match_faction_id", JsonValue(target)},
                                           {"underdog_bonus", JsonValue(false)},
                                           {"attack_top_bonus", JsonValue(false)},
                                           {"player_attack_power", JsonValue(-1)}});
        const JsonArray* offered = match["event_data"]["m"].AsArray();
        if (!offered || offered->empty()) {
            return m_ledger.Fault("matchmaking offered nobody: " + JSON::Serialise(match));
        }
        const JsonValue& opponent = (*offered)[seat.random() % offered->size()];
        const std::int64_t defender = opponent["id"].AsInt64().value_or(0);
        const bool real = !game::IsBotId(defender);
        // An opponent must be somebody else, of the faction asked for and, if a real player, have
        // monsters. A breach is noted but the turn goes on, so later checks still see its score.
        if (defender == player.id || opponent["faction"].AsInt64() != target ||
            (real && (!opponent["u"]["mon"].AsArray() || opponent["u"]["mon"].AsArray()->empty()))) {
            m_ledger.Fault("matchmaking offered " + JSON::Serialise(opponent) + " to " + std::to_string(player.id));
        }
        // In about one turn in ten, a score just outside the range, 9 or -1, goes first. It must
        // be refused, and it is not entered in the ledger, so a server that stored it anyway would
        // also fail the comparison with the boards.
        if (seat.random() % 10 == 0) {
            const std::int64_t bad = seat.random() % 2 ? ROOMS + 1 : -1;
            if (!Failed(seat.Game(player, "/4/event/update_score", AttackReport(defender, bad)))) {
                m_ledger.Fault("a score of " + std::to_string(bad) + " was taken");
            }
        }
        const std::int64_t score = static_cast<std::int64_t>(seat.random() % (ROOMS + 1));
        const JsonValue reply = seat.Game(player, "/4/event/update_score", AttackReport(defender, score));
        if (Failed(reply)) {
            return m_ledger.Fault("a score was refused: " + JSON::Serialise(reply));
        }
        // In about one turn in five the same raid is reported again with another score. The answer
        // must equal the first and the first score must stand: after 3, the retry sends 5 and the
        // ledger still adds 3. A score of 4 is retried unchanged, as 8 - 4 is 4.
        if (seat.random() % 5 == 0 &&
            seat.Game(player, "/4/event/update_score", AttackReport(defender, ROOMS - score)) != reply) {
            m_ledger.Fault("a retried score got another answer");
        }
        const std::int64_t points = static_cast<std::int64_t>(seat.random() % 400);
        const JsonValue assault =
            seat.Game(player, "/4/event/update_pve_score", {{"event_id", JsonValue(-1)}, {"score", JsonValue(points)}});
        // Locked only after the last request of the turn, so that threads do not wait for one
        // another's network calls.
        const std::lock_guard lock(m_ledger.mutex);
        // Adding creates the entry even when the score is 0, so a player who scored nothing is
        // still expected to have a row on the board.
        m_ledger.scores[*reply["event_data"]["id"].AsInt64()][player.id] += score;
        // Bots have no inbox to check, so only raids on real players are counted. A retried report
        // counts once.
        if (real) {
            ++m_ledger.raidsOn[defender];
        }
        if (!Failed(assault)) {
            m_ledger.scores[*assault["event_data"]["id"].AsInt64()][player.id] += points;
        } else {
            // Pushed directly, because Fault would lock the mutex that this thread already holds.
            m_ledger.faults.push_back("an assault was refused: " + JSON::Serialise(assault));
        }
    }

    /// Reads the inbox as the game does: each ended event's prize, then marks the message read and takes the
    /// faction chest of a tournament.
    void CollectResults(Seat& seat, Player& player) {
        const JsonValue inbox = seat.Platform("/inbox/v1.1/get", {}, player.session);
        const JsonArray* messages = inbox["user"].AsArray();
        if (!messages) {
            return m_ledger.Fault("the inbox did not answer: " + JSON::Serialise(inbox));
        }
        for (const JsonValue& message : *messages) {
            if (message["type"].AsInt() != game::EVENT_ENDED_MESSAGE) {
                continue;
            }
            const std::int64_t event = message["event_id"].AsInt64().value_or(0);
            // The prize is asked for while the message is still unread, because reading the
            // message is what takes it. A message that came back in a later round would show rank
            // 0 here and be noted as a fault.
            const JsonValue prize =
                seat.Platform("/event/v1/get_ranked_reward", {{"event_id", JsonValue(event)}}, player.session);
            if (prize["rank"].AsInt64().value_or(0) <= 0 || !At(prize["reward"]["items"], 0)["data"].AsString()) {
                m_ledger.Fault("an ended event had no prize ready: " + JSON::Serialise(prize));
            }
            if (Failed(seat.Platform("/inbox/v1.1/set_read/user", {{"id", message["id"]}}, player.session))) {
                m_ledger.Fault("a message could not be marked read");
            }
            // The reply must carry an explicit rank of 0; a missing rank compares unequal to 0 and
            // is a fault as well.
            if (seat.Platform("/event/v1/get_ranked_reward", {{"event_id", JsonValue(event)}}, player.session)["rank"]
                    .AsInt64() != 0) {
                m_ledger.Fault("a prize was still ready after its message was read");
            }
            const JsonValue faction = seat.Game(player, "/event/faction/result", {{"event_id", JsonValue(event)}});
            bool chest = false;
            // A result without a "claimed" member is treated as claimed, so no claim is sent for
            // it. The chest counts only if an item was offered and the claim succeeded.
            if (const JsonValue* result = faction.Find("fr"); result && !(*result)["claimed"].AsBool().value_or(true)) {
                chest = (*result)["reward"]["item"].AsString().has_value() &&
                        !Failed(seat.Game(player, "/event/faction/reward/claim", {{"event_id", JsonValue(event)}}));
            }
            const std::lock_guard lock(m_ledger.mutex);
            // The sets keep duplicates, so an event paid twice to one player shows up as a count
            // of 2 in the final checks.
            m_ledger.prizes.emplace(event, player.id);
            if (chest) {
                m_ledger.factionChests.emplace(event, player.id);
            }
        }
    }

    // Called from the main thread between rounds, when no worker has a request under way, so each
    // turn is played at one simulated time. The ASSERT leaves only this helper: the failure is
    // recorded and the test continues.
    void MoveClock(const std::string& move) {
        std::string output;
        ASSERT_EQ(m_server->Command({"clock", move}, &output), 0) << output;
    }

    // Members are destroyed in reverse order, so the server object goes before the store and the
    // folder that it was started on. Keep it declared after them.
    TemporaryFolder m_folder;
    std::unique_ptr<TestStore> m_store;
    std::unique_ptr<ServerProcess> m_server;
    std::vector<std::unique_ptr<Seat>> m_seats;
    std::vector<Player> m_players;
    Ledger m_ledger;
};

std::int64_t Count(sql::Connection& db, const std::string& sql, std::vector<std::int64_t> values) {
    sql::Statement& statement = db.Prepare(sql);
    for (std::size_t index = 0; index < values.size(); ++index) {
        statement.Bind(static_cast<int>(index) + 1, values[index]);
    }
    // Gives -1 when there is no row, which tells a missing score from a stored 0.
    const std::int64_t count = statement.Step() ? statement.Int(0) : -1;
    // Ends the query before returning: the statement is held by reference and outlives this call,
    // and an unfinished SELECT keeps a read transaction open in SQLite.
    statement.Reset();
    return count;
}

TEST_P(CompetitionWeek, AWeekAtAHundredPlayersLeavesEveryBoardPrizeAndMessageConsistent) {
    const auto started = std::chrono::steady_clock::now();
    // The week begins a day into a period of the calendar, whatever the hour of the real clock: it then spans three
    // competitions of each kind, and its last turns fall in one that has ended by the leap at the end. Begun in the
    // six hours after a period's start, it spanned two, and the last to end had no entrants.
    const std::int64_t now = SystemSeconds();
    // With ten hours left in the current period, for example, this moves the clock by 36000 +
    // 86400 = 122400 seconds.
    MoveClock("+" + std::to_string(game::PeriodAt(now).endsAt + 86400 - now) + "s");
    for (int t = 0; t < THREADS; ++t) {
        m_seats.push_back(std::make_unique<Seat>(m_server->Url()));
    }
    m_players.resize(PLAYERS);
    for (int index = 0; index < PLAYERS; ++index) {
        // Factions run 1, 2, 3 in turn, giving 34, 33 and 33 players. Every tenth player, ten in
        // all, has an empty dungeon.
        m_players[index].faction = 1 + index % 3;
        m_players[index].defended = index % 10 != 0;
    }
    // Each account is created, then logged in with the token from the first reply. The id and
    // session are stored in the Player, and later rounds depend on both.
    ForEachPlayer([&](Seat& seat, Player& player) {
        const JsonValue made =
            seat.Platform("/user/login/create", {{"login", JsonValue(JsonObject{{"type", "guid"}})}}, std::nullopt);
        player.id = made["user"]["id"].AsInt64().value_or(0);
        const JsonObject login{
            {"platform", "android"}, {"type", "guid"}, {"token", At(made["user"]["services"], 0)["token"]}};
        player.session =
            seat.Platform("/user/login/login", {{"login", JsonValue(login)}}, std::nullopt)["login"]["session_id"]
                .AsString()
                .value_or("");
        if (Failed(seat.Game(player, "/2/user/update",
                             DungeonOf(player, 100 + static_cast<std::int64_t>(seat.random() % 400))))) {
            m_ledger.Fault("an upload was refused");
        }
    });
    // Stops before the week if any account is incomplete, as everything after would fail for that
    // reason. The message, and so front(), is evaluated only when the list is not empty.
    ASSERT_TRUE(m_ledger.faults.empty()) << m_ledger.faults.front();

    for (int step = 0; step < STEPS; ++step) {
        ForEachPlayer([&](Seat& seat, Player& player) { Play(seat, player); });
        // True on turns 3, 7, up to 27: prizes are collected once per simulated day, before the
        // clock moves on.
        if (step % 4 == 3) {
            ForEachPlayer([&](Seat& seat, Player& player) { CollectResults(seat, player); });
        }
        MoveClock("+" + std::to_string(STEP_HOURS) + "h");
    }
    // Past the end of everything that the week began; then every prize is collected.
    MoveClock("+5d");
    // Five days are longer than the longest period of four, so the competitions that took the last
    // scores have ended by now and their messages can be collected.
    ForEachPlayer([&](Seat& seat, Player& player) { CollectResults(seat, player); });
    for (const std::string& fault : m_ledger.faults) {
        ADD_FAILURE() << fault;
    }

    const std::unique_ptr<sql::Connection> db = Store();
    // The calendar: each kind's competitions follow one another without a gap, three days to a Wednesday noon and
    // four to a Sunday noon, each ended and told once; one of each runs now.
    for (const char* kind : {"tournament", "special"}) {
        sql::Statement& rows = db->Prepare(
            "SELECT event_id, starts_at, ends_at, ended_at FROM competitions WHERE kind = ? ORDER BY starts_at");
        rows.Bind(1, kind);
        std::vector<std::array<std::int64_t, 3>> held;
        int running = 0;
        while (rows.Step()) {
            // Holds start, end and a flag that is 1 once the competition has ended.
            held.push_back({rows.Int(1), rows.Int(2), rows.IsNull(3) ? 0 : 1});
            running += rows.IsNull(3) ? 1 : 0;
        }
        const int count = static_cast<int>(held.size());
        for (int index = 0; index < count; ++index) {
            const auto [start, end, ended] = held[index];
            const game::Period period = game::PeriodAt(start);
            EXPECT_EQ(end, period.endsAt) << kind;
            // The first competition is held to the calendar only by its end, so it may have
            // started partway through a period.
            if (index > 0) {
                EXPECT_EQ(start, period.startsAt) << kind;
                EXPECT_TRUE(end - start == 3 * 86400 || end - start == 4 * 86400) << kind;
                // The last began after the clock leapt past a whole period; the others follow one another.
                EXPECT_TRUE(index + 1 == count ? start >= held[index - 1][1] : start == held[index - 1][1]) << kind;
            }
            // All but the latest must have ended, and the latest must still be open.
            EXPECT_EQ(ended, index + 1 < count ? 1 : 0) << kind;
        }
        EXPECT_EQ(running, 1) << kind;
        EXPECT_GE(count, 4) << kind << ": a week and more holds at least four of each";
    }

    // Every score that the players were told counted, and nothing else, is on the boards.
    std::int64_t checked = 0;
    for (const auto& [event, players] : m_ledger.scores) {
        for (const auto& [player, score] : players) {
            EXPECT_EQ(Count(*db, "SELECT score FROM game_scores WHERE event_id = ? AND user_id = ?", {event, player}),
                      score)
                << "event " << event << ", player " << player;
            ++checked;
        }
        // Looks from the other side: a positive score stored for someone whom the ledger does not
        // know would pass the loop above but raise this count. Zero scores are left out on both
        // sides.
        const std::int64_t entrants =
            Count(*db, "SELECT COUNT(*) FROM game_scores WHERE event_id = ? AND score > 0", {event});
        std::int64_t scored = 0;
        for (const auto& [player, score] : players) {
            scored += score > 0 ? 1 : 0;
        }
        EXPECT_EQ(entrants, scored) << "event " << event;
    }
    // Guards against a week that passed by checking little. Three competitions of each kind give
    // up to 600 pairs of event and player, and more than 400 must have been compared.
    EXPECT_GT(checked, PLAYERS * 4);

    // Each entrant of each ended event was told once, and was paid once, when they read it.
    for (const auto& [event, players] : m_ledger.scores) {
        if (Count(*db, "SELECT COUNT(*) FROM competitions WHERE event_id = ? AND ended_at IS NOT NULL", {event}) != 1) {
            continue;
        }
        for (const auto& [player, score] : players) {
            EXPECT_EQ(Count(*db,
                            "SELECT COUNT(*) FROM inbox_messages WHERE user_id = ? AND type = 200 AND event_id = ?",
                            {player, event}),
                      1);
            EXPECT_EQ(m_ledger.prizes.count({event, player}), 1u) << "event " << event << ", player " << player;
            // At most one, not exactly one, since special events give no faction chest. The total
            // is compared with the stored claims below.
            EXPECT_LE(m_ledger.factionChests.count({event, player}), 1u);
        }
    }
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM inbox_messages WHERE type = 200 AND read_at IS NULL", {}), 0);
    // A faction chest goes once to each entrant of an ended tournament, for the faction that they played for.
    EXPECT_EQ(Count(*db,
                    "SELECT COUNT(*) FROM game_faction_claims c JOIN game_scores s ON s.event_id = c.event_id AND "
                    "s.user_id = c.user_id WHERE s.faction <> c.faction",
                    {}),
              0);
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM game_faction_claims", {}),
              static_cast<std::int64_t>(m_ledger.factionChests.size()));
    EXPECT_GT(m_ledger.factionChests.size(), 0u);

    // Each raid by a player left its defender one report; the bots raided the lone dungeons as well.
    std::int64_t playerRaids = 0;
    std::int64_t botRaids = 0;
    std::map<std::int64_t, int> reported;
    sql::Statement& reports = db->Prepare("SELECT user_id, data, event_id FROM inbox_messages WHERE type = 100");
    while (reports.Step()) {
        const std::int64_t sender = JSON::Deserialise(reports.Text(1))["sender_id"].AsInt64().value_or(0);
        EXPECT_EQ(reports.Int(2), 0) << "a raid report belongs to no event";
        if (game::IsBotId(sender)) {
            ++botRaids;
        } else {
            ++playerRaids;
            ++reported[reports.Int(0)];
        }
    }
    // Compares whole maps, so a missing report, an extra one or one sent to the wrong defender all
    // fail. Refused and retried scores must therefore have left no report.
    EXPECT_EQ(reported, m_ledger.raidsOn);
    EXPECT_GT(botRaids, 0);
    EXPECT_GT(playerRaids, 0);
    EXPECT_EQ(Count(*db,
                    "SELECT COUNT(*) FROM inbox_messages WHERE type = 100 AND user_id IN "
                    "(SELECT user_id FROM game_players WHERE defenders = 0)",
                    {}),
              0)
        << "nobody raids a dungeon without defenders";

    // The boards of the last tournament and special event: more than thirty rows in order, the player's own among
    // them at the rank of their prize, the factions' totals the sum of players' and bots' scores.
    Seat& seat = *m_seats.front();
    // Player 1 has a defended dungeon and stands for all players in the board checks.
    const Player& someone = m_players[1];
    std::int64_t shown = 0;
    for (const char* kind : {"tournament", "special"}) {
        sql::Statement& last = db->Prepare(
            "SELECT event_id FROM competitions WHERE kind = ? AND ended_at IS NOT NULL ORDER BY ends_at DESC LIMIT 1");
        last.Bind(1, kind);
        ASSERT_TRUE(last.Step());
        const std::int64_t event = last.Int(0);
        last.Reset();
        const JsonValue reply = seat.Game(someone, "/event", {{"event_id", JsonValue(event)}});
        const JsonValue& data = At(reply["event_data"], 0);
        const JsonArray* board = data["lb"].AsArray();
        ASSERT_TRUE(board && board->size() > 30) << JSON::Serialise(reply);
        for (std::size_t index = 0; index < board->size(); ++index) {
            // The best rows, then those around the player's own.
            if (index < 35) {
                EXPECT_EQ((*board)[index]["rank"].AsInt64(), std::int64_t(index) + 1);
            } else {
                // Past the top 35 the ranks may jump, say from 35 to 60, but must not repeat or go
                // back.
                EXPECT_GT((*board)[index]["rank"].AsInt64(), (*board)[index - 1]["rank"].AsInt64());
            }
            if (index > 0) {
                // Equal scores may stand next to each other, so only a rise is wrong.
                EXPECT_LE((*board)[index]["score"].AsInt64(), (*board)[index - 1]["score"].AsInt64());
            }
            EXPECT_EQ((*board)[index]["partition"].AsInt64(), data["us"]["partition"].AsInt64());
            shown += game::IsBotId((*board)[index]["id"].AsInt64().value_or(0)) ? 0 : 1;
        }
        EXPECT_EQ(data["us"]["score"].AsInt64(), m_ledger.scores[event][someone.id]);
        std::int64_t sum = Count(*db, "SELECT SUM(final_score) FROM competition_bots WHERE event_id = ?", {event});
        sum += Count(*db, "SELECT SUM(score) FROM game_scores WHERE event_id = ?", {event});
        const JsonValue fs = seat.Game(someone, "/event/faction_scores", {{"event_id", JsonValue(event)}})["fs"];
        EXPECT_EQ(fs["1"].AsInt64().value_or(0) + fs["2"].AsInt64().value_or(0) + fs["3"].AsInt64().value_or(0), sum);
    }
    EXPECT_GT(shown, 0) << "the players stand among the bots";

    // The testers' command ends both running competitions now, and the next begin at once.
    const std::int64_t running =
        Count(*db, "SELECT event_id FROM competitions WHERE kind = 'tournament' AND ended_at IS NULL", {});
    std::string output;
    ASSERT_EQ(m_server->Command({"end-event"}, &output), 0) << output;
    const std::int64_t next = JSON::Deserialise(output)["tournament"].AsInt64().value_or(-1);
    EXPECT_GT(next, running) << output;
    // Two open rows in all: one tournament and one special event.
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM competitions WHERE ended_at IS NULL", {}), 2);
    EXPECT_EQ(Count(*db, "SELECT event_id FROM competitions WHERE kind = 'tournament' AND ended_at IS NULL", {}), next);

    // Covers account creation, the week and all checks, but not the server's start, which happens
    // in SetUp.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
#ifdef VUSK_SANITIZED
    // Instrumented, the server runs three to five times slower; the minute is a figure of the released one.
    constexpr double LIMIT_SECONDS = 300;
#else
    constexpr double LIMIT_SECONDS = 60;
#endif
    EXPECT_LT(seconds, LIMIT_SECONDS);
    std::cout << "A week of competitions at " << PLAYERS << " players took " << seconds << " s.\n";
}

INSTANTIATE_TEST_SUITE_P(Server, CompetitionWeek, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

} // namespace
} // namespace vusk::server
