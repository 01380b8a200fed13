#include "OnlineGameTest.h"
#include "game/app/time/ZVKTime.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;

constexpr double DAY = ZVKTime::SECONDS_PER_DAY;

/// The daily log-in's calendars as the real server starts them, on a device whose clock lies months behind the
/// server's, as a player's may.
class DailyLoginOnlineTest : public test::OnlineGameTest {
protected:
    void SetUp() override {
        StartServer();
        ASSERT_TRUE(ServerListens()) << m_server->Log();
        ASSERT_EQ(Admin({"clock", "+100d"}), 0);
        Play("wait-ready");
        ASSERT_TRUE(PlayUntil([] { return LoggedInToBoth() && ZVKTime::ShouldTrustServerTime(); }, 30s));
        m_daily = ManagerCollection::Get<DailyLoginManager>().Get();
        ASSERT_NE(m_daily, nullptr);
    }

    /// As after the week's seventh claim, with the claimed days' chests long since paid.
    void FinishTheWeek() {
        m_daily->SaveProfile();
        const auto stored = Vorlan::KeyValueStorage::GrabDictionary(DailyLoginManager::PROFILE_KEY);
        stored->BulkSet("d", DailyLoginManager::MAX_REWARD_DAYS);
        stored->FinishBulk();
        m_daily->LoadProfile();
        ASSERT_FALSE(m_daily->EventIsActive());
    }

    /// Asks the server `times` times at once, and plays until every answer has come.
    void Ask(int times = 1) {
        std::vector<engine::RoutineHandle> asking;
        for (int ask = 0; ask < times; ++ask) {
            asking.push_back(m_daily->StartRoutine(m_daily->RefreshData(false)));
        }
        ASSERT_TRUE(PlayUntil([&] { return std::ranges::none_of(asking, &engine::RoutineHandle::IsRunning); }, 30s))
            << "the server did not answer";
    }

    DailyLoginManager* m_daily = nullptr;
};

TEST_F(DailyLoginOnlineTest, TheServersWaitIsCountedOnTheDevicesClockAndTheNextCalendarOpensWhenItEnds) {
    // The server has no calendar yet: its week starts now, and so does the game's next calendar, whose first day
    // may be claimed at once. A second question in flight hears that the week has begun, which must not lock it.
    FinishTheWeek();
    Ask(2);
    EXPECT_TRUE(m_daily->EventIsActive());
    EXPECT_EQ(m_daily->NextRewardIndex(), 0);
    EXPECT_LE(m_daily->NextRewardRemainingTime(), 0);

    // Claimed within the week, the calendar waits for what is left of the server's week, not for the months
    // between the clocks.
    FinishTheWeek();
    Ask();
    EXPECT_FALSE(m_daily->EventIsActive());
    // The server counts in whole seconds by the wall clock, and the game's clock runs by its frames: the offset that
    // the game knows drifts by some seconds between two readings.
    EXPECT_NEAR(m_daily->NextRewardRemainingTime(), 7 * DAY, 600);

    // A week and a day later on both clocks the server starts the next calendar, and its first day is due.
    ASSERT_EQ(Admin({"clock", "+8d"}), 0);
    m_game.Away(8 * DAY);
    Ask();
    EXPECT_TRUE(m_daily->EventIsActive());
    EXPECT_EQ(m_daily->NextRewardIndex(), 0);
    EXPECT_LE(m_daily->NextRewardRemainingTime(), 0);
}

} // namespace
} // namespace vusk::game
