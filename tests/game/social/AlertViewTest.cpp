#include "vorlan/core/AlertView.h"
#include "desktop/services/LocalWebBrowser.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/gameserver/OnlineGameTest.h"
#include "platform/IWebBrowser.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

/// A server that finds this version too old has the game show its upgrade alert, which stands over everything: no
/// tap, drag or back key reaches the game below it, and its one button opens the download page and leaves it up.
class AlertViewTest : public test::OnlineGameTest {};

TEST_F(AlertViewTest, TheUpgradeAlertIsModalAndStaysWhenItsButtonIsPressed) {
    StartServer({"--min-app-version", "999"});
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return engine::Scenes::FindNode("AlertViewListener_1") != nullptr; }));
    Play("wait-for AlertWindow/Panel/Button0\n"
         "expect AlertWindow/Panel/StandIn stand-in\n"
         "expect AlertWindow/Panel/Title \"A newer Vusk is out\"\n"
         "screenshot upgrade-alert.png\n"
         // The settings' button lies under the shade: tapping where it is opens nothing.
         "tap 92% 4%\nwait 1\nexpect-popups\n"
         "back\nwait 1\nexpect-popups\nexpect AlertWindow/Panel/Button0");
    EXPECT_THROW(Play("tap TopBar/Settings"), std::exception) << "a covered button cannot be tapped";

    const auto& browser = dynamic_cast<desktop::LocalWebBrowser&>(engine::Service<platform::IWebBrowser>());
    Play("tap AlertWindow/Panel/Button0\nwait 1");
    EXPECT_THAT(browser.Opened(), testing::ElementsAre("https://links.vusk.invalid/vusk/download"));
    Play("expect AlertWindow/Panel/Button0\ntap AlertWindow/Panel/Button0\nwait 1");
    EXPECT_EQ(browser.Opened().size(), 2U) << "every press opens the page again, and the alert stays";
}

/// The device answers with the pressed button's index as text; only 0, 1 and 2 are buttons.
TEST_F(AlertViewTest, OnlyTheIndexOfAButtonIsHeard) {
    Play("wait-ready");
    engine::Node& parent = engine::Node::Create("Owner", nullptr);
    Vorlan::AlertView first(parent);
    Vorlan::AlertView second(parent);
    EXPECT_EQ(second.ListenerName(), "AlertViewListener_2");
    std::vector<int> heard;
    second.ButtonPressed.Add(this, [&](int index) { heard.push_back(index); });
    auto* receiver = second.ListenerName().empty() ? nullptr : engine::Scenes::FindNode(second.ListenerName());
    ASSERT_NE(receiver, nullptr);
    for (const char* answer : {"0", "2", "3", "-1", "x", "", "1 "}) {
        receiver->SendMessage("OnAlertResponse", answer);
    }
    EXPECT_THAT(heard, testing::ElementsAre(0, 2));
}

} // namespace
} // namespace vusk::game
