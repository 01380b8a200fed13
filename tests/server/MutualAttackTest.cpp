#include "ServerProcess.h"
#include "server/ServerFolder.h"

#include <csignal>
#include <latch>
#include <thread>

namespace vusk::server {
namespace {

using test::GameCalls;
using test::ServerProcess;
using test::TemporaryFolder;

struct Player {
    std::int64_t id = 0;
    std::string session;
};

/// The numbers of a raid as the game reports them.
JsonObject Report(std::int64_t defender, int score) {
    JsonObject report{{"event_id", JsonValue(-1)}, {"defender_id", JsonValue(defender)}, {"score", JsonValue(score)}};
    for (const char* stat : {"attacker_level", "power", "defender_power", "attackers_killed", "defenders_killed"}) {
        report[stat] = JsonValue(3);
    }
    report["monster_id"] = JsonValue("rare_troll");
    report["attackers_total"] = JsonValue(4);
    report["defenders_total"] = JsonValue(4);
    report["raid_location"] = JsonValue(2);
    report["nuf_battle"] = JsonValue(false);
    return report;
}

JsonObject Matchmaking(int faction) {
    return {{"event_id", JsonValue(-1)},
            {"cooldown", JsonValue(600)},
            {"match_faction_id", JsonValue(faction)},
            {"underdog_bonus", JsonValue(false)},
            {"attack_top_bonus", JsonValue(false)},
            {"player_attack_power", JsonValue(-1)}};
}

/// Two players of the real server who raid each other at the same moment, round after round.
class MutualAttackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = std::make_unique<ServerProcess>(m_folder.Path());
        ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
    }

    void TearDown() override {
        if (m_server) {
            EXPECT_EQ(m_server->Signal(SIGTERM), 0) << m_server->Log();
        }
    }

    Player NewPlayer() {
        HttpClient client(m_server->Url());
        const test::Envelopes envelopes;
        const JsonValue made = JSON::Deserialise(
            client.Post("/user/login/create", envelopes.Body({{"login", JsonValue(JsonObject{{"type", "guid"}})}}))
                .body);
        const std::string token = test::At(made["user"]["services"], 0)["token"].AsString().value_or("");
        const JsonObject login{{"platform", "android"}, {"type", "guid"}, {"token", JsonValue(token)}};
        Player player;
        player.id = made["user"]["id"].AsInt64().value_or(0);
        player.session =
            JSON::Deserialise(client.Post("/user/login/login", envelopes.Body({{"login", JsonValue(login)}}))
                                  .body)["login"]["session_id"]
                .AsString()
                .value_or("");
        EXPECT_FALSE(player.session.empty());
        return player;
    }

    JsonValue Call(HttpClient& client, const Player& player, const std::string& path, JsonObject args) const {
        const std::string body = m_calls.Body(std::move(args));
        return JSON::Deserialise(client.Post("/vusk" + path, body, m_calls.Headers(body, player.session)).body);
    }

    std::unique_ptr<sql::Connection> Store() const {
        return sql::Connect(sql::Location{sql::Backend::Sqlite, m_server->DataDir() + "/" + ServerFolder::STORE_FILE});
    }

    TemporaryFolder m_folder;
    std::unique_ptr<ServerProcess> m_server;
    GameCalls m_calls;
};

TEST_F(MutualAttackTest, TwoPlayersWhoRaidEachOtherAtOnceEndWithBoardsAndReportsThatAgree) {
    const Player players[2] = {NewPlayer(), NewPlayer()};
    HttpClient client(m_server->Url());
    // Of the two schools, so that each is the other's opponent.
    for (int i = 0; i < 2; ++i) {
        JsonObject dungeon = test::FullDungeon();
        dungeon["fac"] = JsonValue(i + 1);
        dungeon["alias"] = JsonValue(i == 0 ? "FIRST" : "SECOND");
        ASSERT_FALSE(Call(client, players[i], "/2/user/update", dungeon).Find("error"));
    }

    constexpr int ROUNDS = 12;
    int totals[2] = {0, 0};
    for (int round = 0; round < ROUNDS && !HasFailure(); ++round) {
        for (int i = 0; i < 2; ++i) {
            const JsonValue match = Call(client, players[i], "/5/event/matchmake", Matchmaking(2 - i));
            ASSERT_EQ(test::At(match["event_data"]["m"], 0)["id"].AsInt64(), players[1 - i].id)
                << "round " << round << ": " << JSON::Serialise(match);
        }
        // Both reports leave at the same moment, each on a connection of its own.
        JsonValue replies[2];
        std::latch ready(2);
        std::vector<std::thread> raiders;
        for (int i = 0; i < 2; ++i) {
            raiders.emplace_back([&, i] {
                HttpClient own(m_server->Url());
                const JsonObject report = Report(players[1 - i].id, 1 + (round + i) % 3);
                ready.arrive_and_wait();
                replies[i] = Call(own, players[i], "/4/event/update_score", report);
                // A retry of the same raid, as after a lost answer, changes nothing.
                EXPECT_EQ(Call(own, players[i], "/4/event/update_score", report), replies[i]);
            });
        }
        for (std::thread& raider : raiders) {
            raider.join();
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_FALSE(replies[i].Find("error")) << JSON::Serialise(replies[i]);
            totals[i] += 1 + (round + i) % 3;
            EXPECT_EQ(replies[i]["event_data"]["us"]["score"].AsInt(), totals[i]) << "round " << round;
        }
    }

    // The board, the raid counts and the reports in each inbox agree with what the raids answered.
    const auto db = Store();
    for (int i = 0; i < 2; ++i) {
        sql::Statement& score = db->Prepare(
            "SELECT score, raided_count FROM game_scores WHERE user_id = ? AND event_id = "
            "(SELECT event_id FROM competitions WHERE kind = 'tournament' ORDER BY starts_at DESC LIMIT 1)");
        score.Bind(1, players[i].id);
        ASSERT_TRUE(score.Step());
        EXPECT_EQ(score.Int(0), totals[i]);
        EXPECT_EQ(score.Int(1), ROUNDS) << "raided once a round";
        score.Reset();
        sql::Statement& reports =
            db->Prepare("SELECT COUNT(*) FROM inbox_messages WHERE user_id = ? AND type = 100 AND "
                        "json_extract(data, '$.sender_id') = ?");
        reports.Bind(1, players[i].id).Bind(2, players[1 - i].id);
        ASSERT_TRUE(reports.Step());
        EXPECT_EQ(reports.Int(0), ROUNDS) << "one report of each raid";
        reports.Reset();
    }
    // Each sees the same board.
    const JsonValue seen[2] = {Call(client, players[0], "/event", {{"event_id", JsonValue(-1)}}),
                               Call(client, players[1], "/event", {{"event_id", JsonValue(-1)}})};
    for (int i = 0; i < 2; ++i) {
        const JsonValue& board = test::At(seen[i]["event_data"], 0);
        EXPECT_EQ(board["us"]["score"].AsInt(), totals[i]) << JSON::Serialise(seen[i]);
        EXPECT_EQ(board["us"]["raided_count"].AsInt(), ROUNDS);
        int rowsOfTheOther = 0;
        for (const JsonValue& row : board["lb"].AsArray() ? *board["lb"].AsArray() : JsonArray()) {
            if (row["id"].AsInt64() == players[1 - i].id) {
                ++rowsOfTheOther;
                EXPECT_EQ(row["score"].AsInt(), totals[1 - i]);
                EXPECT_EQ(row["raided_count"].AsInt(), ROUNDS);
            }
        }
        EXPECT_EQ(rowsOfTheOther, 1) << "the other player, once, on the board that each sees";
    }
}

} // namespace
} // namespace vusk::server
