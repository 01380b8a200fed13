#include "desktop/services/LocalWebBrowser.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineGameTest.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/social/Links.h"
#include "game/social/PopupTrigger.h"
#include "platform/IWebBrowser.h"
#include "support/GameTest.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/tessix/services/User.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class RateGameTest : public vusk::test::GameTest {
protected:
    // Reports purchases straight to the trigger, so no currency or shop is needed.
    static void Buy(int location, int times = 1) {
        for (int time = 0; time < times; ++time) {
            ManagerCollection::Get<RateGameTrigger>()->OnEnvironmentPurchased(location);
        }
    }
};

// Purchases at locations 0 and 2 bring nothing, while the first at location 1 asks. After a close,
// two more at location 1 stay quiet and the third asks again. A thumbs down then switches the
// trigger off for good, so six further purchases after a restart bring no popup.
TEST_F(RateGameTest, AsksAtItsLocationsPointsAndNeverAgainAfterAThumbsDown) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    Buy(0);
    Buy(2);
    Play("wait 1\nexpect-popups");
    Buy(1);
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsUp\nback\nwait-gone RateGame/Panel");
    EXPECT_THAT(FunnelSteps("rategame"), testing::ElementsAre(0, 1)) << "the question was seen";
    // A close is no answer: the next point asks again.
    Buy(1, 2);
    Play("wait 1\nexpect-popups");
    Buy(1);
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsDown\ntap RateGame/Panel/Body/HowsItGoing/ThumbsDown\n"
         "wait-for RateGame/Panel/Body/Feedback/Support\nback\nwait-gone RateGame/Panel");
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    // The counter itself holds the switched-off mark, and it is read after the restart to prove
    // that it was saved.
    EXPECT_EQ(ManagerCollection::Get<RateGameTrigger>()->TriggerCount(), PopupTrigger::SWITCHED_OFF);
    Buy(1, 6);
    Play("wait 1\nexpect-popups");
    // The popup was seen twice and the steps are still 0 and 1.
    EXPECT_THAT(FunnelSteps("rategame"), testing::ElementsAre(0, 1)) << "a thumbs down is no step on to rating";
}

/// Rating needs the player's platform id, which the server hands out.
class OnlineRateGameTest : public test::OnlineGameTest {};

TEST_F(OnlineRateGameTest, RatingOpensTheGamesShortLinkWithThePlayersId) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    // The manager may not be there yet in the first frames, so it is tested before its user is
    // asked for.
    ASSERT_TRUE(PlayUntil([] {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return online && online->CurrentTessixUser();
    }));
    // For a new player the first purchase at this location is enough to ask.
    ManagerCollection::Get<RateGameTrigger>()->OnEnvironmentPurchased(1);
    const auto& browser = dynamic_cast<desktop::LocalWebBrowser&>(engine::Service<platform::IWebBrowser>());
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsUp\ntap RateGame/Panel/Body/HowsItGoing/ThumbsUp\n"
         "wait-for RateGame/Panel/Body/Rate/RateNow\ntap RateGame/Panel/Body/Rate/RateNow\nwait 1");
    ASSERT_EQ(browser.Opened().size(), 1U);
    // The id differs from run to run, so the address is checked up to the point where it begins.
    EXPECT_THAT(browser.Opened()[0], testing::StartsWith("http://go.vusk.invalid/play/vusk?&currentid="));
    EXPECT_THAT(FunnelSteps("rategame"), testing::ElementsAre(0, 1, 2, 3, 4))
        << "seen, thumbs up, the rating screen seen, off to rate";
    std::vector<std::string> calls;
    for (const JsonValue& call : AnalyticsEvents("CTA Event")) {
        if (call["ImpressionName"].AsString() == "RateGame_Popup_To_Rate") {
            calls.push_back(call["CountType"].AsString().value_or("") + " " +
                            call["CTA_Category"].AsString().value_or(""));
        }
    }
    EXPECT_THAT(calls, testing::ElementsAre("Impression RateGame", "Conversion RateGame"))
        << "the rating button seen and taken";
}

// The address is checked in three overlapping parts, since the time and the uptime can't be known
// beforehand while the player's id and the memory fields can.
TEST_F(OnlineRateGameTest, TheSupportPageIsToldOfTheDeviceTheGameAndThePlayer) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    ASSERT_TRUE(PlayUntil([] {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return online && online->CurrentTessixUser();
    }));
    // The id is taken from the logged-in user, to be compared with the one in the address.
    const std::int64_t player = ManagerCollection::Get<OnlineServiceManager>()->CurrentTessixUser()->TessixID();
    ManagerCollection::Get<RateGameTrigger>()->OnEnvironmentPurchased(1);
    const auto& browser = dynamic_cast<desktop::LocalWebBrowser&>(engine::Service<platform::IWebBrowser>());
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsDown\ntap RateGame/Panel/Body/HowsItGoing/ThumbsDown\n"
         "wait-for RateGame/Panel/Body/Feedback/Support\ntap RateGame/Panel/Body/Feedback/Support\n"
         "wait-gone RateGame/Panel");
    ASSERT_EQ(browser.Opened().size(), 1U);
    const std::string& address = browser.Opened()[0];
    const std::string version = Vorlan::Parameters::Device().appVersion;
    // The time is day, month, year, hour and minute in escaped form, such as 05-03-2026+14%3a07.
    // The plus is escaped in the pattern because it would otherwise mean repetition.
    EXPECT_THAT(address, testing::ContainsRegex("&appname=Vusk&bundleversion=" + Links::Escape(version) +
                                                "&datetime=[0-9]{2}-[0-9]{2}-[0-9]{4}\\+[0-9]{2}%3a[0-9]{2}&"));
    EXPECT_THAT(address, testing::HasSubstr("&currentid=" + std::to_string(player) +
                                            "&memused=unknown&memfree=unknown&totalmemused=unknown&uptime="));
    // The uptime is a whole number and must be the last field, which the end anchor checks.
    EXPECT_THAT(address, testing::ContainsRegex("&uptime=[0-9]+$"));
    EXPECT_THAT(FunnelSteps("rategame"), testing::ElementsAre(0, 1)) << "the support page is no step on to rating";
}

} // namespace
} // namespace vusk::game
