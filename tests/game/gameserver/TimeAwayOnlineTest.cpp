#include "OnlineGameTest.h"

#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "vorlan/tessix/services/TimeService.h"

#include <cstdlib>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;

/// The game online, where the platform's clock is known, and the device's clock reads another date.
class TimeAwayOnlineTest : public test::OnlineGameTest {
protected:
    static const Profile::AwayEarnings& LastAway() { return Profile::Instance()->LastAwayEarnings(); }
};

// The test's device clock stands nearly a year before the server's, as on a phone set to the wrong date. The saves of
// play are made while the platform's clock is trusted, and the return comes before it is trusted again: the hour away
// is paid as an hour, after a minimised window and after a restart alike.
TEST_F(TimeAwayOnlineTest, AnHourAwayIsPaidAsAnHourWhateverDateTheDeviceClockReads) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    ASSERT_TRUE(PlayUntil([] { return LoggedInToBoth() && ZVKTime::ShouldTrustServerTime(); }, 30s));
    ASSERT_GT(std::abs(Vorlan::Tessix::Services::TimeService::Current().LocalToServerOffsetRaw()), 30 * 86400)
        << "the two clocks read different dates";
    ManagerCollection::Get<CurrencyGeneratorManager>()->GetGenerator(0, 0)->Purchase(1);
    Play("wait 5");

    Play("away 3600");
    EXPECT_NEAR(LastAway().timeAway, 3600, 30);
    EXPECT_GT(LastAway().earnings, 0);

    ASSERT_TRUE(PlayUntil([] { return ZVKTime::ShouldTrustServerTime(); }, 30s));
    Play("wait 5\nrestart 3600\nwait-ready");
    EXPECT_NEAR(LastAway().timeAway, 3600, 30);
}

} // namespace
} // namespace vusk::game
