/*
 * Runs the cross-promotion against a local game server, then checks three pieces alone: the reply
 * parser, the web view and the reader that turns HTML into a title and plain text. The server test
 * goes through login, promotion, back key and restart, and the id kept in key-value storage is
 * what links its two halves. The web view test plays the device's part by sending messages to a
 * listener node found by its name.
 */
#include "vorlan/social/CrossPromo.h"

#include "desktop/services/LocalWebViews.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/gameserver/OnlineGameTest.h"
#include "support/GameTest.h"
#include "vorlan/social/WebView.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Vorlan::CrossPromo;

// The component goes on the node of the running App, so the promotion has to be added again after
// a restart.
class CrossPromoTest : public test::OnlineGameTest {
protected:
    /// As the start-up does for an edition that promotes the maker's other games.
    static void AddPromotion() { engine::Scenes::FindComponents<App>().front()->GetNode().AddComponent<CrossPromo>(); }
};

TEST_F(CrossPromoTest, ThePromotionShowsOnceAndTheBackKeyClosesIt) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->LoggedIntoTessix(); }));
    EXPECT_FALSE(CrossPromo::Shown());
    EXPECT_FALSE(CrossPromo::Exists()) << "asking whether it is shown makes none";
    AddPromotion();
    ASSERT_TRUE(PlayUntil([] { return CrossPromo::Shown(); }));
    Play("wait-for WebViewWindow/Panel/Text\nexpect WebViewWindow/Panel/Title \"Goblin Golf\"\n"
         "expect WebViewWindow/Panel/StandIn stand-in\nscreenshot crosspromo.png\n"
         // The back key is the promotion's alone while it is up: the settings stay shut.
         "back\nwait-gone WebViewWindow/Panel/Text\nexpect-popups");
    EXPECT_FALSE(CrossPromo::Shown());
    // Closing has stored the id of the promotion, here 1 in place of the default 0. The second
    // half of the test needs that value to outlive the restart.
    EXPECT_EQ(Vorlan::KeyValueStorage::GetValue<int>(CrossPromo::LastIdKey, 0), 1);

    Restart();
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->LoggedIntoTessix(); }));
    AddPromotion();
    // The result is dropped on purpose: running out of the three seconds is the outcome hoped for,
    // and the check below decides.
    PlayUntil([] { return CrossPromo::Shown(); }, std::chrono::seconds(3));
    EXPECT_FALSE(CrossPromo::Shown()) << "a closed promotion is not shown again";
}

// A reply needs an http or https style address and a whole id that fits. 4294967297 is 2^32 + 1
// and would wrap to 1 in 32 bits, so it must be refused rather than cut down.
TEST(CrossPromoReplyTest, OnlyAWebPageWithANumberThatFitsIsAPromotion) {
    struct Case {
        const char* reply;
        bool promotion;
    };
    for (const Case& example : {
             // The script case uses the ~ delimiter because its text contains a bracket followed
             // by a quote, which would end a plain raw string early.
             Case{R"({"ResponseObject":{"url":"https://vusk.example/p","id":7}})", true},
             Case{R"~({"ResponseObject":{"url":"javascript:alert(1)","id":7}})~", false},
             Case{R"({"ResponseObject":{"url":"file:///etc/passwd","id":7}})", false},
             Case{R"({"ResponseObject":{"url":"https://vusk.example/p","id":4294967297}})", false},
             Case{R"({"ResponseObject":{"url":"https://vusk.example/p","id":1.5}})", false},
             Case{R"({"ResponseObject":{"url":"https://vusk.example/p"}})", false},
             Case{R"({})", false},
             Case{"not json", false},
         }) {
        EXPECT_EQ(CrossPromo::ReadReply(example.reply).has_value(), example.promotion) << example.reply;
    }
}

/// The device tells a web view of its page by messages to the view's own listener node.
class WebViewTest : public vusk::test::GameTest {};

TEST_F(WebViewTest, EachViewHearsTheDeviceOnItsOwnNodeUntilItIsDisposedOf) {
    Play("wait-ready");
    Vorlan::WebView first;
    Vorlan::WebView second;
    Vorlan::WebView third;
    EXPECT_EQ(first.ListenerName(), "WebViewListener_1");
    EXPECT_EQ(third.ListenerName(), "WebViewListener_3");

    // Only a web page loads: anything else is an error, heard once, as a page that did not load.
    std::vector<bool> loaded;
    // The handler is added before the load so that the failure can't be missed, and collecting
    // into a list also catches a failure reported twice.
    third.WebViewLoaded.Add(this, [&](bool success) { loaded.push_back(success); });
    third.Load("file:///etc/passwd");
    Play("wait 0.2");
    EXPECT_THAT(loaded, testing::ElementsAre(false));
    EXPECT_FALSE(third.Loaded());

    engine::Node* listener = engine::Scenes::FindNode(third.ListenerName());
    ASSERT_NE(listener, nullptr);
    listener->SendMessage(Vorlan::WebViewEventsComponent::WebViewClosedMessage, "");
    EXPECT_TRUE(third.Closed());
    EXPECT_FALSE(second.Closed()) << "each view has a node of its own";
    third.Show();
    EXPECT_FALSE(third.Closed()) << "showing it again undoes the close";
    third.Hide();

    // The name is copied first, as the view is disposed of before the node is looked up.
    const std::string name = second.ListenerName();
    second.Dispose();
    Play("wait 0.1");
    EXPECT_EQ(engine::Scenes::FindNode(name), nullptr);
}

// The entity becomes a plain ampersand, and runs of spaces and line breaks shrink to one space.
// The heading repeats the title and is left out of the text.
TEST(LocalWebViewsTest, ShowsThePagesTitleAndTextAndNothingOfItsScripts) {
    const auto [title, text] = desktop::LocalWebViews::ReadPage(
        "<html><head><title>Goblin &amp; Golf</title><script>steal()</script></head><body><h1>Goblin &amp; Golf</h1>"
        "<script>alert(1)</script><p>Tee   off\nsoon.</p><style>p{}</style></body></html>");
    EXPECT_EQ(title, "Goblin & Golf");
    EXPECT_EQ(text, "Tee off soon.");
}

} // namespace
} // namespace vusk::game
