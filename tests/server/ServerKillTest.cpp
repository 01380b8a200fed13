#include "ServerProcess.h"
#include "server/ServerFolder.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

namespace vusk::server {
namespace {

using test::Envelopes;
using test::GameCalls;
using test::ServerProcess;
using test::TemporaryFolder;

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

/// One writer's player, and what the server has answered it so far. Each count is of writes sent and of those
/// answered as done: a write whose answer the kill took may or may not have been kept, one answered must have been.
struct Writer {
    std::int64_t id = 0;
    std::string token;
    std::string session;
    /// The school of its dungeon; it attacks the other one.
    int faction = 1;
    std::atomic<int> statesSent = 0;
    std::atomic<int> statesAnswered = 0;
    std::atomic<int> messagesSent = 0;
    std::atomic<int> messagesAnswered = 0;
    std::atomic<int> pointsSent = 0;
    std::atomic<int> pointsAnswered = 0;
    std::atomic<int> attacksSent = 0;
    std::atomic<int> attacksAnswered = 0;
};

/// The real server under a load of writes, killed with SIGKILL at random moments and started again on its port and
/// its store: every write that it had answered is still there after each start.
class ServerKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Start("127.0.0.1:0");
        ASSERT_TRUE(m_server);
        m_listen = "127.0.0.1:" + std::to_string(m_server->Port());
    }

    void TearDown() override {
        if (m_server) {
            EXPECT_EQ(m_server->Signal(SIGTERM), 0) << m_server->Log();
        }
    }

    void Start(const std::string& listen) {
        // The port that a killed server held can take a moment to be free again.
        for (int attempt = 0; attempt < 50; ++attempt) {
            m_server = std::make_unique<ServerProcess>(m_folder.Path(), std::vector<std::string>{"--listen", listen});
            if (m_server->WaitReady()) {
                m_url = m_server->Url();
                return;
            }
            m_server.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::unique_ptr<sql::Connection> Store() const {
        return sql::Connect(sql::Location{sql::Backend::Sqlite, m_server->DataDir() + "/" + ServerFolder::STORE_FILE});
    }

    static std::int64_t Number(sql::Connection& db, const std::string& query, std::int64_t user) {
        sql::Statement& statement = db.Prepare(query);
        statement.Bind(1, user);
        const std::int64_t value = statement.Step() && !statement.IsNull(0) ? statement.Int(0) : 0;
        statement.Reset();
        return value;
    }

    void MakePlayer(Writer& writer) {
        HttpClient client(m_url);
        const JsonValue made = JSON::Deserialise(
            client.Post("/user/login/create", m_envelopes.Body({{"login", JsonValue(JsonObject{{"type", "guid"}})}}))
                .body);
        writer.id = made["user"]["id"].AsInt64().value_or(0);
        writer.token = test::At(made["user"]["services"], 0)["token"].AsString().value_or("");
        const JsonObject login{{"platform", "android"}, {"type", "guid"}, {"token", JsonValue(writer.token)}};
        writer.session =
            JSON::Deserialise(client.Post("/user/login/login", m_envelopes.Body({{"login", JsonValue(login)}}))
                                  .body)["login"]["session_id"]
                .AsString()
                .value_or("");
        ASSERT_FALSE(writer.session.empty());
        const std::string body = m_calls.Body({{"ts", JsonValue(1.0)}});
        ASSERT_TRUE(
            JSON::Deserialise(
                client.Post("/vusk/2/user/login", body, m_calls.Headers(body, writer.session)).body)["user"]["id"]
                .AsInt64()); // A dungeon, so that the writer can be offered to the others as an opponent.
        JsonObject full = test::FullDungeon();
        full["fac"] = JsonValue(writer.faction);
        const std::string dungeon = m_calls.Body(full);
        ASSERT_FALSE(JSON::Deserialise(
                         client.Post("/vusk/2/user/update", dungeon, m_calls.Headers(dungeon, writer.session)).body)
                         .Find("error"));
    }

    std::int64_t SpecialEvent() const {
        const auto db = Store();
        sql::Statement& running =
            db->Prepare("SELECT event_id FROM competitions WHERE kind = 'special' ORDER BY starts_at DESC LIMIT 1");
        const std::int64_t id = running.Step() ? running.Int(0) : -1;
        running.Reset();
        return id;
    }

    std::int64_t Tournament() const {
        const auto db = Store();
        sql::Statement& running =
            db->Prepare("SELECT event_id FROM competitions WHERE kind = 'tournament' ORDER BY starts_at DESC LIMIT 1");
        const std::int64_t id = running.Step() ? running.Int(0) : -1;
        running.Reset();
        return id;
    }

    /// Writes of four kinds, one after another, until told to stop: a public state that names how many were sent,
    /// a message to the next player, a point in the special event, which the server adds up, and a tournament attack
    /// on the first opponent that matchmaking offers, which adds its point to the attacker's score in the same
    /// transaction as the defender's raid count and report.
    void Write(Writer& writer, std::int64_t recipient, std::int64_t event, const std::atomic<bool>& stop) {
        std::mt19937 random(static_cast<std::uint32_t>(writer.id + writer.statesSent));
        HttpClient client(m_url, std::chrono::seconds(5));
        const auto done = [](const HttpClient::Result& result) {
            return result.status == 200 && !JSON::Deserialise(result.body).Find("error");
        };
        while (!stop) {
            switch (random() % 4) {
            case 3: {
                const std::string match = m_calls.Body(test::Matchmaking(3 - writer.faction));
                const JsonValue offered = JSON::Deserialise(
                    client.Post("/vusk/5/event/matchmake", match, m_calls.Headers(match, writer.session)).body);
                const std::optional<std::int64_t> defender = test::At(offered["event_data"]["m"], 0)["id"].AsInt64();
                if (!defender) {
                    break;
                }
                ++writer.attacksSent;
                const std::string body = m_calls.Body(test::RaidReport(*defender, 1, false));
                if (done(client.Post("/vusk/4/event/update_score", body, m_calls.Headers(body, writer.session)))) {
                    ++writer.attacksAnswered;
                }
                break;
            }
            case 0: {
                const int n = ++writer.statesSent;
                if (done(client.Post(
                        "/public/user/state/update",
                        m_envelopes.Body({{"state", JsonValue("n " + std::to_string(n))}}, writer.session)))) {
                    // Answers can come back out of order only across connections; each writer keeps to one at a time.
                    writer.statesAnswered = n;
                }
                break;
            }
            case 1: {
                ++writer.messagesSent;
                JsonObject args{{"content", JsonValue(JsonObject{{"text", JsonValue("hello")}})},
                                {"type", JsonValue(1)},
                                {"user_id", JsonValue(recipient)},
                                {"expiry_mins", JsonValue(600)}};
                if (done(client.Post("/inbox/v1.1/send_message/user", m_envelopes.Body(args, writer.session)))) {
                    ++writer.messagesAnswered;
                }
                break;
            }
            default: {
                ++writer.pointsSent;
                const std::string body = m_calls.Body({{"event_id", JsonValue(event)}, {"score", JsonValue(1)}});
                if (done(client.Post("/vusk/4/event/update_pve_score", body, m_calls.Headers(body, writer.session)))) {
                    ++writer.pointsAnswered;
                }
                break;
            }
            }
        }
    }

    /// What the store holds for each writer against what the server answered and what was sent.
    void ExpectNothingAnsweredLost(const std::vector<std::unique_ptr<Writer>>& writers, std::int64_t event,
                                   std::int64_t tournament, int kill) {
        const auto db = Store();
        for (const auto& writer : writers) {
            sql::Statement& state = db->Prepare("SELECT state FROM public_user_states WHERE user_id = ?");
            state.Bind(1, writer->id);
            const std::string text = state.Step() ? state.Text(0) : "";
            state.Reset();
            const int stored = text.starts_with("n ") ? std::atoi(text.c_str() + 2) : 0;
            EXPECT_GE(stored, writer->statesAnswered.load()) << "the public state, after kill " << kill;
            EXPECT_LE(stored, writer->statesSent.load()) << "the public state, after kill " << kill;

            const std::int64_t messages =
                Number(*db, "SELECT COUNT(*) FROM inbox_messages WHERE sender_id = ?", writer->id);
            EXPECT_GE(messages, writer->messagesAnswered.load()) << "the messages, after kill " << kill;
            EXPECT_LE(messages, writer->messagesSent.load()) << "the messages, after kill " << kill;

            sql::Statement& score = db->Prepare("SELECT score FROM game_scores WHERE event_id = ? AND user_id = ?");
            score.Bind(1, event).Bind(2, writer->id);
            const std::int64_t points = score.Step() ? score.Int(0) : 0;
            score.Reset();
            EXPECT_GE(points, writer->pointsAnswered.load()) << "the event's points, after kill " << kill;
            EXPECT_LE(points, writer->pointsSent.load()) << "the event's points, after kill " << kill;

            score.Bind(1, tournament).Bind(2, writer->id);
            const std::int64_t attacks = score.Step() ? score.Int(0) : 0;
            score.Reset();
            EXPECT_GE(attacks, writer->attacksAnswered.load()) << "the tournament's score, after kill " << kill;
            EXPECT_LE(attacks, writer->attacksSent.load()) << "the tournament's score, after kill " << kill;
        }
        // Every raid on a writer that was counted against it left it a report, in the same transaction.
        for (const auto& writer : writers) {
            sql::Statement& raided =
                db->Prepare("SELECT raided_count FROM game_scores WHERE event_id = ? AND user_id = ?");
            raided.Bind(1, tournament).Bind(2, writer->id);
            const std::int64_t count = raided.Step() ? raided.Int(0) : 0;
            raided.Reset();
            EXPECT_EQ(count,
                      Number(*db, "SELECT COUNT(*) FROM inbox_messages WHERE type = 100 AND user_id = ?", writer->id))
                << "the raids on a writer and its reports, after kill " << kill;
        }
    }

    TemporaryFolder m_folder;
    std::unique_ptr<ServerProcess> m_server;
    std::string m_listen;
    std::string m_url;
    Envelopes m_envelopes;
    GameCalls m_calls;
};

TEST_F(ServerKillTest, EveryWriteThatWasAnsweredOutlivesAKillAtAnyMoment) {
    constexpr int WRITERS = 3;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int i = 0; i < WRITERS; ++i) {
        writers.push_back(std::make_unique<Writer>());
        writers.back()->faction = 1 + i % 2;
        MakePlayer(*writers.back());
    }
    const std::int64_t event = SpecialEvent();
    ASSERT_GT(event, 0);
    const std::int64_t tournament = Tournament();
    ASSERT_GT(tournament, 0);

    const int kills = FromEnvironment("VUSK_KILLS", 5);
    std::mt19937 random(static_cast<std::uint32_t>(FromEnvironment("VUSK_KILL_SEED", 1)));
    for (int kill = 1; kill <= kills && !HasFailure(); ++kill) {
        std::atomic<bool> stop = false;
        std::vector<std::thread> threads;
        for (int i = 0; i < WRITERS; ++i) {
            threads.emplace_back([&, i] { Write(*writers[i], writers[(i + 1) % WRITERS]->id, event, stop); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 400));
        ASSERT_EQ(m_server->Signal(SIGKILL), 128 + SIGKILL);
        stop = true;
        for (std::thread& thread : threads) {
            thread.join();
        }
        m_server.reset();
        Start(m_listen);
        ASSERT_TRUE(m_server) << "the server did not start again on " << m_listen;
        ExpectNothingAnsweredLost(writers, event, tournament, kill);
    }

    int answered = 0;
    for (const auto& writer : writers) {
        answered +=
            writer->statesAnswered + writer->messagesAnswered + writer->pointsAnswered + writer->attacksAnswered;
    }
    const auto db = Store();
    sql::Statement& raids = db->Prepare("SELECT COUNT(*) FROM inbox_messages WHERE type = 100");
    const std::int64_t reports = raids.Step() ? raids.Int(0) : 0;
    raids.Reset();
    std::cout << kills << " kills, " << answered << " writes answered, " << reports
              << " raids on the writers reported\n";
    // The load was real: every writer had writes of each kind answered.
    for (const auto& writer : writers) {
        EXPECT_GT(writer->statesAnswered.load(), 0);
        EXPECT_GT(writer->messagesAnswered.load(), 0);
        EXPECT_GT(writer->pointsAnswered.load(), 0);
        EXPECT_GT(writer->attacksAnswered.load(), 0);
    }
}

} // namespace
} // namespace vusk::server
