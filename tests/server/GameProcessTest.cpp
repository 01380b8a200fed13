/*
 * Runs the game server as a process of its own and calls it over HTTP, with signed bodies and
 * operator commands. The fixture makes a store for the chosen backend and starts the server on it;
 * a test can stop the server, start it again with the same flags, or open the store beside it to
 * compare records. The tests cover timers across a restart and a moved clock, a burst of malformed
 * calls that must change nothing, and two loads from 64 connections whose speed is reported while
 * their correctness is checked.
 */
#include "LiveServerTest.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

namespace vusk::server {
namespace {

using test::Player;
using test::TestStore;

// The live server base is already a test fixture, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second copy of the test base class.
class GameProcessTest : public test::LiveServerTest, public ::testing::WithParamInterface<sql::Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        m_store = std::make_unique<TestStore>(GetParam());
        // A fatal failure inside a helper returns from just that helper. The wrapper stops the
        // set-up as well, so that no test goes on without a server. The store has to exist first,
        // because Flags asks it for the database.
        ASSERT_NO_FATAL_FAILURE(StartServer(Flags()));
    }

    // The database flag is passed just when the store supplies one. A restart has to use the same
    // flags, or the new process could not be expected to find the earlier players.
    std::vector<std::string> Flags() const {
        std::vector<std::string> flags = {"--allow-admin"};
        if (const std::string database = m_store->DatabaseFlag(); !database.empty()) {
            flags.insert(flags.end(), {"--database", database});
        }
        return flags;
    }

    /// The store that the server writes, opened beside it.
    std::unique_ptr<sql::Connection> Store() {
        // Each call opens a new connection, which the caller owns. For PostgreSQL it goes to the
        // location that the test's store names, and otherwise to the SQLite store of the live
        // server.
        if (GetParam() == sql::Backend::Postgres) {
            return sql::Connect(m_store->GetLocation());
        }
        return SqliteStore();
    }

    /// The median time of a game call that only reads, in milliseconds.
    double MedianAnswer(const Player& player) {
        // Of 21 times, the one at index 10 has ten at or below it and ten at or above it, so up to
        // ten slow answers cannot push the result beyond the slowest of the others. The content of
        // each answer is checked too, since a quick refusal would otherwise pass for a fast
        // server.
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(Game(player, "/event", {{"event_id", JsonValue(7)}})["event_data"].AsArray());
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Puts just the middle element in its place, which is enough for a median and leaves the
        // others unsorted.
        std::nth_element(times.begin(), times.begin() + 10, times.end());
        return times[10];
    }

    std::unique_ptr<TestStore> m_store;
};

TEST_P(GameProcessTest, AnExpiredSessionIsToldAndTimersOutliveARestartAndFollowTheClock) {
    // Not const, because logging in again later renews the session held in this object.
    Player player = NewPlayer();
    ASSERT_GT(player.id, 0);
    const JsonValue daily = Game(player, "/daily/get");
    EXPECT_EQ(daily["daily"]["nc"].AsBool(), true) << JSON::Serialise(daily);

    std::string output;
    ASSERT_EQ(m_server->Command({"expire-session", std::to_string(player.id)}, &output), 0) << output;
    EXPECT_EQ(Game(player, "/daily/get")["error"]["code"].AsInt(), 1004);
    // A name that matches no player makes the command exit with 1, which shows that the 0 above
    // reports a real success.
    EXPECT_EQ(m_server->Command({"expire-session", "nobody"}, &output), 1);

    LogIn(player);
    const JsonValue again = Game(player, "/daily/get");
    EXPECT_EQ(again["daily"]["nc"].AsBool(), false);
    EXPECT_EQ(again["daily"]["ts"], daily["daily"]["ts"]) << "the timer stayed with the player";
    // The chest and the store seed are set before the restart and kept here, so that the answers
    // of the next process can be compared with them.
    const JsonValue chest = Game(player, "/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(3600)}});
    const JsonValue store = Game(player, "/store/seed", {{"reset_seed", JsonValue(true)}});

    // The timers live in the store, so a restarted server keeps them.
    m_client.reset();
    // The old process must have ended properly, with status 0, before another one is started on
    // the same store.
    ASSERT_EQ(m_server->Signal(SIGTERM), 0) << m_server->Log();
    ASSERT_NO_FATAL_FAILURE(StartServer(Flags()));
    const JsonValue login = Game(player, "/2/user/login", {{"ts", JsonValue(1.0)}});
    EXPECT_EQ(login["chest"]["ts"], chest["chest"]["ts"]);
    EXPECT_EQ(login["chest"]["o"].AsBool(), false);
    EXPECT_EQ(login["store"], store["store"]);
    EXPECT_EQ(Game(player, "/daily/get")["daily"]["ts"], daily["daily"]["ts"]);

    // Eight days is far beyond the chest's cooldown of 3600 seconds, so one step of the clock is
    // enough for both the chest and the daily timer.
    ASSERT_EQ(m_server->Command({"clock", "+8d"}), 0);
    EXPECT_EQ(Game(player, "/daily/get")["daily"]["nc"].AsBool(), true) << "the timers follow the clock";
    EXPECT_EQ(Game(player, "/2/user/login", {{"ts", JsonValue(1.0)}})["chest"]["o"].AsBool(), true);
    // Asked for a new seed at the later time, the store must not answer with the one it gave
    // before.
    EXPECT_NE(Game(player, "/store/seed", {{"reset_seed", JsonValue(true)}})["store"], store["store"]);
}

TEST_P(GameProcessTest, ABurstOfMalformedCallsChangesNoPlayerAndTheServerGoesOn) {
    const Player player = NewPlayer();
    // The player gets a dungeon, an energy timer and a score first, so that the comparison after
    // the burst has records in which a wrongly accepted call would show.
    ASSERT_FALSE(Game(player, "/2/user/update", test::FullDungeon()).Find("error"));
    Game(player, "/event/set_energy", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(600)}});
    Game(player, "/4/event/update_pve_score", {{"event_id", JsonValue(7)}, {"score", JsonValue(4)}});
    // Taken after the last call meant to change something. The measuring calls that follow are
    // reads, so any later difference comes from the burst. The connection is a temporary that
    // closes at the end of the statement.
    const std::string before = test::GameRecords(*Store());
    const double usual = MedianAnswer(player);

    const std::vector<std::string> paths = {"/2/user/login",
                                            "/2/user/update",
                                            "/user/profile",
                                            "/user/profile_loss",
                                            "/event",
                                            "/5/event/matchmake",
                                            "/event/set_energy",
                                            "/event/reset_energy",
                                            "/4/event/update_score",
                                            "/4/event/update_pve_score",
                                            "/event/reset_msgs",
                                            "/2/chest/open",
                                            "/store/seed",
                                            "/daily/get",
                                            "/event/faction_scores",
                                            "/faction/recommend",
                                            "/event/faction/result",
                                            "/event/faction/reward/claim",
                                            "/event/faction/underdog",
                                            "/admin/daily/set_timer",
                                            "/admin/event/set_energy_timer",
                                            "/admin/chest/set_timer"};
    // One signed call that was answered already: sending it again must be refused.
    const std::string replayed = m_calls.Body({{"event_id", JsonValue(7)}});
    // This first sending has to be accepted, or the repeats in the burst would be refused for some
    // other reason than being repeats.
    ASSERT_TRUE(
        JSON::Deserialise(
            m_client->Post("/vusk/event", replayed, m_calls.Headers(replayed, player.session)).body)["event_data"]
            .AsArray());

    constexpr int THREADS = 4;
    constexpr int EACH = 250;
    // The threads share these counters, so they are atomic, and the expectations on them wait
    // until the threads have been joined.
    std::atomic<int> answered = 0;
    std::atomic<int> accepted = 0;
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t) {
        senders.emplace_back([&, t] {
            // The seeds are 1234 to 1237, one per thread, so each thread draws the same sequence
            // of cases in every run, though the order in which the threads' calls arrive can vary.
            std::mt19937 random(1234u + unsigned(t));
            // Each thread has its own client. The time limit turns a server that hangs into a
            // missing answer, which the count below reveals, instead of a test that never ends.
            HttpClient client(m_server->Url(), std::chrono::seconds(5));
            // Gives between 0 and the stated number of bytes, both included, of any value from 0
            // to 255. Empty text, zero bytes and invalid UTF-8 can therefore all occur.
            const auto bytes = [&](std::size_t most) {
                std::string text(random() % (most + 1), '\0');
                for (char& c : text) {
                    c = char(random() % 256);
                }
                return text;
            };
            for (int i = 0; i < EACH; ++i) {
                const std::string path = "/vusk" + paths[random() % paths.size()];
                std::string body;
                std::map<std::string, std::string> headers;
                switch (random() % 6) {
                case 0: // noise
                    body = bytes(400);
                    headers = {{"session-id", bytes(70)}, {"vusk-rh", bytes(40)}};
                    break;
                case 1: // well formed, but signed by nobody
                    body = m_calls.Body({{"event_id", JsonValue(7)}, {"cooldown", JsonValue(0)}});
                    headers = {{"session-id", player.session}, {"vusk-rh", std::string(40, 'a')}};
                    break;
                case 2: // signed for a session that the server never gave out
                    body = m_calls.Body({{"event_id", JsonValue(7)}});
                    headers = m_calls.Headers(body, NewNonce());
                    break;
                case 3: // a repeat of a call already answered
                    body = replayed;
                    headers = m_calls.Headers(body, player.session);
                    break;
                case 4: { // signed, but cut short
                    const std::string whole = m_calls.Body(test::FullDungeon());
                    // The remainder is at most the size less one, so at least the last character
                    // is missing. The signature is made over the shortened text and fits it, which
                    // leaves the broken content as the thing to refuse.
                    body = whole.substr(0, random() % whole.size());
                    headers = m_calls.Headers(body, player.session);
                    break;
                }
                default: { // signed, with an upload or a report that the tables refuse
                    JsonObject upload = test::FullDungeon();
                    const char* keys[] = {"loc", "dloc", "lvl", "mon", "tra", "rel", "sub", "alias", "fac"};
                    upload[keys[random() % std::size(keys)]] = JsonValue(bytes(8));
                    const bool report = random() % 2 == 0;
                    // The defender's number is widened to 64 bits before 1 is added: the generator
                    // can return 4294967295, which would wrap round to 0 in 32 bits. The result is
                    // therefore 1 or more.
                    body = m_calls.Body(report ? JsonObject{{"event_id", JsonValue(7)},
                                                            {"defender_id", JsonValue(std::int64_t(random()) + 1)},
                                                            {"score", JsonValue(1)}}
                                               : upload);
                    headers = m_calls.Headers(body, player.session);
                    // This case needs a path that fits its body, so it ignores the random one and
                    // skips the shared sending below. Whether it changed anything is judged by
                    // comparing the records after the burst.
                    client.Post(report ? "/vusk/4/event/update_score" : "/vusk/2/user/update", body, headers);
                    ++answered;
                    continue;
                }
                }
                const HttpClient::Result result = client.Post(path, body, headers);
                if (result.status != 0) {
                    ++answered;
                }
                // A reply without an error member counts as accepted, so one unexpected answer of
                // that sort is enough to fail the test.
                if (!JSON::Deserialise(result.body).Find("error")) {
                    ++accepted;
                }
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    // Four threads of 250 calls make 1000, and a call that timed out or lost its connection would
    // be missing from the count.
    EXPECT_EQ(answered.load(), THREADS * EACH);
    EXPECT_EQ(accepted.load(), 0);
    EXPECT_EQ(test::GameRecords(*Store()), before);
    // A server that the burst has slowed stays slow; contention from other work on a shared machine (or a shared
    // database) passes, though on a busy machine it can last a second or two, so a slow measure is taken again, a
    // little later each time, before it counts.
    double after = MedianAnswer(player);
    // With a usual time of 2 ms the limit is 3 * 2 + 5 = 11 ms; the fixed part keeps a very fast
    // baseline from making the limit too tight. The five pauses grow from 200 to 1000 ms, 3
    // seconds in total, and the best measure is kept.
    for (int again = 1; again <= 5 && after >= 3 * usual + 5.0; ++again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * again));
        after = std::min(after, MedianAnswer(player));
    }
    RecordProperty("usual_ms", std::to_string(usual));
    RecordProperty("after_burst_ms", std::to_string(after));
    EXPECT_LT(after, 3 * usual + 5.0) << "usual " << usual << " ms, after the burst " << after << " ms";
    // The session from before the burst still works, although many of the bad calls were made in
    // its name.
    EXPECT_EQ(Game(player, "/2/user/login", {{"ts", JsonValue(1.0)}})["user"]["id"].AsInt64(), player.id);
}

TEST_P(GameProcessTest, UploadsOfAFullDungeonFromManyConnectionsKeepUp) {
    constexpr int CONNECTIONS = 64;
    std::vector<Player> players;
    // The accounts are made before the clock starts, so their creation does not count in the rate.
    for (int i = 0; i < CONNECTIONS; ++i) {
        players.push_back(NewPlayer());
    }
    const auto measuring = std::chrono::seconds(3);
    std::atomic<int> stored = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> uploaders;
    const auto start = std::chrono::steady_clock::now();
    for (const Player& player : players) {
        uploaders.emplace_back([&, player] {
            HttpClient client(m_server->Url());
            while (std::chrono::steady_clock::now() - start < measuring) {
                // Made and signed anew for each upload, because the server refuses a repeat of a
                // call that it has answered.
                const std::string body = m_calls.Body(test::FullDungeon());
                const HttpClient::Result result =
                    client.Post("/vusk/2/user/update", body, m_calls.Headers(body, player.session));
                // An upload counts as stored when the reply names the player who sent it; an
                // error, another number or no answer at all goes to the other counter.
                ++(JSON::Deserialise(result.body)["user"]["id"].AsInt64() == player.id ? stored : refused);
            }
        });
    }
    for (std::thread& uploader : uploaders) {
        uploader.join();
    }
    // Read after the last thread has finished. An upload begun just before the limit still runs to
    // its end and is counted, so dividing by the nominal 3 seconds would overstate the rate.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = stored / seconds;
    RecordProperty("uploads_per_second", std::to_string(int(rate)));
    std::cout << "[ MEASURED ] " << (GetParam() == sql::Backend::Postgres ? "PostgreSQL" : "SQLite") << ": "
              << int(rate) << " uploads a second from " << CONNECTIONS << " connections\n";
    // The rate depends on the machine and its load, so it is reported rather than held to a figure here.
    EXPECT_EQ(refused.load(), 0);
    // More than one upload per connection on average, a low bar that still catches a server which
    // stalls after the first round.
    EXPECT_GT(stored.load(), CONNECTIONS);
}

TEST_P(GameProcessTest, MatchmakingAndReportsOfRaidsOnPlayersFromManyConnectionsKeepUp) {
    constexpr int CONNECTIONS = 64;
    std::vector<Player> players;
    // Half in each of two schools, each raiding the other.
    std::vector<int> schools;
    for (int i = 0; i < CONNECTIONS; ++i) {
        players.push_back(NewPlayer());
        // Alternates 1, 2, 1, 2 and so on, which puts 32 of the 64 players in each school.
        schools.push_back(1 + i % 2);
        JsonObject dungeon = test::FullDungeon();
        dungeon["fac"] = JsonValue(schools.back());
        ASSERT_EQ(Game(players.back(), "/2/user/update", std::move(dungeon))["user"]["id"].AsInt64(),
                  players.back().id);
    }
    // Each raid on a player's dungeon posts a report into that player's inbox, so every report takes a message's
    // number: writers that waited for each other's numbers would show here.
    const auto measuring = std::chrono::seconds(3);
    std::atomic<int> matched = 0;
    std::atomic<int> reported = 0;
    std::atomic<int> onPlayers = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> raiders;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t index = 0; index < players.size(); ++index) {
        // The player and the school are copied into the thread, because the index changes while
        // the thread runs.
        raiders.emplace_back([&, player = players[index], school = schools[index]] {
            HttpClient client(m_server->Url());
            const auto call = [&](const std::string& path, JsonObject args) {
                const std::string body = m_calls.Body(std::move(args));
                return JSON::Deserialise(client.Post("/vusk" + path, body, m_calls.Headers(body, player.session)).body);
            };
            while (std::chrono::steady_clock::now() - start < measuring) {
                const JsonValue match = call("/5/event/matchmake", {{"event_id", JsonValue(-1)},
                                                                    {"cooldown", JsonValue(600)},
                                                                    {"user_faction_id", JsonValue(school)},
                                                                    {"match_faction_id", JsonValue(3 - school)},
                                                                    {"underdog_bonus", JsonValue(false)},
                                                                    {"attack_top_bonus", JsonValue(false)},
                                                                    {"player_attack_power", JsonValue(-1)}});
                const JsonArray* offered = match["event_data"]["m"].AsArray();
                // No list or an empty one counts as a refusal. This also guarantees that there is
                // a first row to fall back on below.
                if (!offered || offered->empty()) {
                    ++refused;
                    continue;
                }
                ++matched;
                // A player if one is offered, else a bot.
                const auto real = std::ranges::find_if(
                    *offered, [](const JsonValue& row) { return row.Find("u") && !row["u"].IsNull(); });
                const JsonValue& opponent = real != offered->end() ? *real : offered->front();
                JsonObject report{{"event_id", JsonValue(-1)},     {"defender_id", opponent["id"]},
                                  {"score", JsonValue(1)},         {"monster_id", JsonValue("rare_troll")},
                                  {"raid_location", JsonValue(2)}, {"nuf_battle", JsonValue(false)}};
                for (const char* stat : {"attacker_level", "power", "defender_power", "attackers_killed",
                                         "defenders_killed", "attackers_total", "defenders_total"}) {
                    report[stat] = JsonValue(3);
                }
                // A report is counted after its acceptance is known, because the number of reports
                // on players must equal the number of rows in the store at the end.
                if (call("/4/event/update_score", std::move(report)).Find("error")) {
                    ++refused;
                    continue;
                }
                ++reported;
                onPlayers += real != offered->end() ? 1 : 0;
            }
        });
    }
    for (std::thread& raider : raiders) {
        raider.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("matchmakings_per_second", std::to_string(int(matched / seconds)));
    RecordProperty("reports_per_second", std::to_string(int(reported / seconds)));
    std::cout << "[ MEASURED ] " << (GetParam() == sql::Backend::Postgres ? "PostgreSQL" : "SQLite") << ": "
              << int(matched / seconds) << " matchmakings and " << int(reported / seconds) << " reports a second from "
              << CONNECTIONS << " connections, " << onPlayers.load() << " of the reports on players\n";
    EXPECT_EQ(refused.load(), 0);
    EXPECT_GT(onPlayers.load(), CONNECTIONS) << "the players meet each other";
    const std::unique_ptr<sql::Connection> store = Store();
    sql::Statement& reports = store->Prepare("SELECT COUNT(*) FROM inbox_messages WHERE type = 100");
    ASSERT_TRUE(reports.Step());
    // Equality checks both directions: a lost report would leave too few rows, and one stored
    // twice, or one stored for a raid on a bot, too many. The store is new for each test, so no
    // older messages disturb the count.
    EXPECT_EQ(reports.Int(0), onPlayers.load()) << "each raid on a player is reported once";
    reports.Reset();
}

INSTANTIATE_TEST_SUITE_P(Server, GameProcessTest, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

} // namespace
} // namespace vusk::server
