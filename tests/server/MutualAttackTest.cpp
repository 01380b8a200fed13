#include "LiveServerTest.h"

#include <latch>
#include <thread>

namespace vusk::server {
namespace {

using test::Player;

/// Two players of the real server who raid each other at the same moment, round after round.
class MutualAttackTest : public test::LiveServerTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartServer()); }
};

TEST_F(MutualAttackTest, TwoPlayersWhoRaidEachOtherAtOnceEndWithBoardsAndReportsThatAgree) {
    const Player players[2] = {NewPlayer(), NewPlayer()};
    // Of the two schools, so that each is the other's opponent.
    for (int i = 0; i < 2; ++i) {
        JsonObject dungeon = test::FullDungeon();
        dungeon["fac"] = JsonValue(i + 1);
        dungeon["alias"] = JsonValue(i == 0 ? "FIRST" : "SECOND");
        ASSERT_FALSE(Game(players[i], "/2/user/update", dungeon).Find("error"));
    }

    constexpr int ROUNDS = 12;
    int totals[2] = {0, 0};
    for (int round = 0; round < ROUNDS && !HasFailure(); ++round) {
        for (int i = 0; i < 2; ++i) {
            const JsonValue match = Game(players[i], "/5/event/matchmake", test::Matchmaking(2 - i));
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
                const JsonObject report = test::RaidReport(players[1 - i].id, 1 + (round + i) % 3, false);
                ready.arrive_and_wait();
                replies[i] = Game(own, players[i], "/4/event/update_score", report);
                // A retry of the same raid, as after a lost answer, changes nothing.
                EXPECT_EQ(Game(own, players[i], "/4/event/update_score", report), replies[i]);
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
    const auto db = SqliteStore();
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
    const JsonValue seen[2] = {Game(players[0], "/event", {{"event_id", JsonValue(-1)}}),
                               Game(players[1], "/event", {{"event_id", JsonValue(-1)}})};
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
