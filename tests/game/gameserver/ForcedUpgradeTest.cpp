/*
 * Runs the whole game against a fake platform that refuses its calls as outdated, and checks that
 * the player meets one alert that stays. The fixture installs the fake transport as the game
 * starts; the test waits for the online state, sends calls through the platform client and looks
 * at the alert.
 */
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/social/AlertWindow.h"
#include "support/FakeHttp.h"
#include "support/FakeOnlineServer.h"
#include "support/GameTest.h"
#include "vorlan/tessix/Request.h"

namespace vusk::game {
namespace {

using Vorlan::Tessix::Request;

/// The platform answers the handshake, and says of every other call that this version is too old.
class ForcedUpgradeTest : public test::GameTest {
protected:
    ForcedUpgradeTest() {
        // The answer is given while the call is being sent, so no test has to answer a transfer
        // itself.
        http->onSend = [](test::FakeHttp::Transfer& transfer) {
            transfer.Answer(transfer.url.ends_with("/handshake") ? R"({"address": "http://127.0.0.1:9"})"
                                                                 : R"({"error": {"code": 1150, "message": "old"}})");
        };
        // The services go to the engine that is current when the game starts, hence the callback.
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IHttp>(http);
            engine::Engine::Current().Provide<platform::IOnlineServer>(std::make_shared<test::FakeOnlineServer>());
        });
    }

    void SendThroughThePlatform() {
        auto* tessix = ManagerCollection::Get<OnlineServiceManager>()->Tessix();
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(tessix, nullptr);
        tessix->SendRequest(Request::Make("/time"));
    }

    std::shared_ptr<test::FakeHttp> http = std::make_shared<test::FakeHttp>();
};

TEST_F(ForcedUpgradeTest, AnOldVersionShowsOneAlertThatNothingGetsPast) {
    Play("wait-ready");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    m_game.WaitUntil([&] { return online->State() == OnlineServiceManager::OnlineState::Online; }, "the platform");
    // Two refusals come before the alert is looked at, so the count further down can catch a
    // second one.
    SendThroughThePlatform();
    SendThroughThePlatform();
    Play(R"(
wait-for AlertWindow/Panel/Button0
expect-exactly AlertWindow/Panel/Title "A newer Vusk is out"
expect-exactly AlertWindow/Panel/Button0 Update
expect-no AlertWindow/Panel/Button1
)");
    // A second alert would stand on the first.
    EXPECT_EQ(engine::Scenes::FindComponents<AlertWindow>().size(), 1u);
    // Nothing behind it can be tapped, and its button leaves it where it is.
    EXPECT_THROW(m_game.Tap("TopBar/Wallet/Gold/Amount"), drive::Failure);
    Play("tap AlertWindow/Panel/Button0\nwait 1\nexpect AlertWindow/Panel/Button0");
    // A refusal after the button was pressed must not open another alert either.
    SendThroughThePlatform();
    m_game.Wait(1);
    EXPECT_EQ(engine::Scenes::FindComponents<AlertWindow>().size(), 1u);
}

} // namespace
} // namespace vusk::game
