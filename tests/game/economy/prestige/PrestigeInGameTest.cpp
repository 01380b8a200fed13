#include "base/Format.h"
#include "game/app/App.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

using State = PrestigeMenuScreen::State;

/// A run that has gathered 25 towards its prestige, with the prestige screen's contract signed.
class PrestigeInGameTest : public test::GameTest {
protected:
    static constexpr double GATHERED = 25;

    static Wallet& WalletOf(Currency currency) { return Profile::Instance()->GetWallet(currency); }

    static PrestigeMenuScreen* Screen() {
        return App::Get<SceneTransitionManager>()->GetCurrentPopup<PrestigeMenuScreen>();
    }

    void Sign() {
        Play("wait-ready");
        WalletOf(Currency::PreTranscendCurrency).Set(GATHERED);
        WalletOf(Currency::SoftCurrency).Set(5000);
        Profile::Instance()->SaveAll();
        Play("tap BottomBar/Content/Buttons/Prestige\nwait 1\nexpect Panel/Body/Reward/Amount 25\n"
             "tap Panel/Buttons/Prestige\nwait 1\nexpect Stage/Contract/Receive 25\ntap Contract/Buttons/Confirm");
        ASSERT_EQ(Screen()->CurrentState(), State::Running);
    }

    /// Tells whether the game holds the run as it was before the prestige, or wholly as after it.
    static std::string RunState() {
        const double paid = WalletOf(Currency::PrestigeCurrency).Value();
        const double gathered = WalletOf(Currency::PreTranscendCurrency).Value();
        const double gold = WalletOf(Currency::SoftCurrency).Value();
        if (paid == 0 && gathered == GATHERED && gold >= 5000) {
            return "before";
        }
        if (paid == GATHERED && gathered == 0 && gold < 5000) {
            return "after";
        }
        return Format("mixed: paid {0}, gathered {1}, gold {2}", paid, gathered, gold);
    }
};

TEST_F(PrestigeInGameTest, TheSequencePaysWhatTheContractShowedOnceWhenWatched) {
    Sign();
    Play("wait 10");
    EXPECT_EQ(Screen()->CurrentState(), State::Start);
    EXPECT_EQ(RunState(), "after");
    Play("expect Panel/Body/Reward/Amount 0");
}

TEST_F(PrestigeInGameTest, TappingThroughTheSequencePaysOnceAndNeverJumpsOverThePayout) {
    Sign();
    Play("wait 0.5\ntap Stage/Skip");
    EXPECT_EQ(RunState(), "after") << "a jump past the payout pays first";
    Play("tap Stage/Skip\nwait 0.2\ntap Stage/Skip\nwait 5");
    EXPECT_EQ(Screen()->CurrentState(), State::Start);
    EXPECT_EQ(RunState(), "after");
}

TEST_F(PrestigeInGameTest, AGameKilledBeforeThePayoutComesBackWhollyBeforeIt) {
    Sign();
    Play("wait 1");
    KillAndRestart();
    Play("wait-ready");
    EXPECT_EQ(RunState(), "before");
}

TEST_F(PrestigeInGameTest, AGameKilledAfterThePayoutComesBackWhollyAfterIt) {
    Sign();
    Play("wait 3");
    KillAndRestart();
    Play("wait-ready");
    EXPECT_EQ(RunState(), "after");
}

} // namespace
} // namespace vusk::game
