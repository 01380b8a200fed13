/*
 * Checks that scores reach the device's game services only while the player is signed in, and that
 * a leaderboard is looked up by its kind. Scores go in through LeaderboardManager and are read
 * back from what the local service shows.
 */
#include "game/social/LeaderboardManager.h"

#include "desktop/services/LocalGameServices.h"
#include "engine/Engine.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class LeaderboardManagerTest : public test::GameTest {
protected:
    static desktop::LocalGameServices& Services() {
        return dynamic_cast<desktop::LocalGameServices&>(engine::Service<platform::IGameServices>());
    }

    // Gets the records by listening for the show event, asking for the board and running three
    // frames for it to arrive. The map stays empty if nothing is shown in that time.
    std::map<std::string, double> Shown() {
        std::map<std::string, double> shown;
        Services().OnShow.Add(this, [&](const std::string&, const auto& records) { shown = records; });
        LeaderboardManager::ShowLeaderboard();
        m_game.Frames(3);
        return shown;
    }
};

TEST_F(LeaderboardManagerTest, ReportsOnlyWhileSignedInAndOnlyToAKnownBoard) {
    Play("wait-ready");
    ASSERT_TRUE(Services().IsAuthenticated()) << "the game signs in at start";
    LeaderboardManager::ReportScore(LeaderBoardType::TotalPVPRaidsWon, 5);
    m_game.Frames(2);
    Services().SignOut();
    LeaderboardManager::ReportScore(LeaderBoardType::TotalPVPRaidsWon, 9);
    // Both scores of 9 come after the sign-out, so the 5 sent before it must be what remains.
    LeaderboardManager::ReportScore(LeaderBoardType::TotalHexCreditsFrauded, 9);
    m_game.Frames(2);
    // Showing signs the player in again first.
    EXPECT_THAT(Shown(), testing::ElementsAre(testing::Pair("lifetime_pvp_raids_won", 5)));
}

// With two rows of one kind the earlier wins, and a kind without a row gives null.
TEST(LeaderboardDatabaseTest, TheFirstRowOfAKindServes) {
    LeaderboardDatabase database;
    database.leaderboards = {{LeaderBoardType::TotalPVPRaidsWon, "first", ""},
                             {LeaderBoardType::TotalPVPRaidsWon, "second", ""}};
    EXPECT_EQ(database.GetLeaderboardDefinition(LeaderBoardType::TotalPVPRaidsWon)->googlePlayId, "first");
    EXPECT_EQ(database.GetLeaderboardDefinition(LeaderBoardType::TotalHexCreditsFrauded), nullptr);
}

} // namespace
} // namespace vusk::game
