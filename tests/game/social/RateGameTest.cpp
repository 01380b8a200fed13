#include "desktop/services/LocalWebBrowser.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineGameTest.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/social/PopupTrigger.h"
#include "platform/IWebBrowser.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class RateGameTest : public vusk::test::GameTest {
protected:
    static void Buy(int location, int times = 1) {
        for (int time = 0; time < times; ++time) {
            ManagerCollection::Get<RateGameTrigger>()->OnEnvironmentPurchased(location);
        }
    }
};

TEST_F(RateGameTest, AsksAtItsLocationsPointsAndNeverAgainAfterAThumbsDown) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    Buy(0);
    Buy(2);
    Play("wait 1\nexpect-popups");
    Buy(1);
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsUp\nback\nwait-gone RateGame/Panel");
    // A close is no answer: the next point asks again.
    Buy(1, 2);
    Play("wait 1\nexpect-popups");
    Buy(1);
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsDown\ntap RateGame/Panel/Body/HowsItGoing/ThumbsDown\n"
         "wait-for RateGame/Panel/Body/Feedback/Support\nback\nwait-gone RateGame/Panel");
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    EXPECT_EQ(ManagerCollection::Get<RateGameTrigger>()->TriggerCount(), PopupTrigger::SWITCHED_OFF);
    Buy(1, 6);
    Play("wait 1\nexpect-popups");
}

/// Rating needs the player's platform id, which the server hands out.
class OnlineRateGameTest : public test::OnlineGameTest {};

TEST_F(OnlineRateGameTest, RatingOpensTheGamesShortLinkWithThePlayersId) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    ASSERT_TRUE(PlayUntil([] {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return online && online->CurrentTessixUser();
    }));
    ManagerCollection::Get<RateGameTrigger>()->OnEnvironmentPurchased(1);
    const auto& browser = dynamic_cast<desktop::LocalWebBrowser&>(engine::Service<platform::IWebBrowser>());
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsUp\ntap RateGame/Panel/Body/HowsItGoing/ThumbsUp\n"
         "wait-for RateGame/Panel/Body/Rate/RateNow\ntap RateGame/Panel/Body/Rate/RateNow\nwait 1");
    ASSERT_EQ(browser.Opened().size(), 1U);
    EXPECT_THAT(browser.Opened()[0], testing::StartsWith("http://go.vusk.invalid/play/vusk?&currentid="));
}

} // namespace
} // namespace vusk::game
