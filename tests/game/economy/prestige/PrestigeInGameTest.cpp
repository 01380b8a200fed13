/*
 * Plays a prestige in the running game and checks that the reward shown is paid once, and that the
 * run is found either wholly before the prestige or wholly after it. Sign() prepares a run, signs
 * the contract and keeps the promised amount in m_shown. The tests then watch the sequence, tap
 * through it or kill the game in the middle, and compare RunState(). A second fixture measures how
 * the panel grows with the relics.
 */
#include "base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/App.h"
#include "game/app/format/NumberFormatter.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

using State = PrestigeMenuScreen::State;

/// A run of three rooms that has also gathered 25 towards its prestige, with the prestige screen's contract signed.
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
        // Plenty to buy the three rooms with. The balance is then set to 5000, which RunState()
        // uses as the line between a run that still has its gold and one that was reset.
        WalletOf(Currency::SoftCurrency).Set(1e9);
        for (int room = 0; room < 3; ++room) {
            CurrencyGeneratorManager::Instance()->GetGenerator(0, room)->Purchase(1);
        }
        WalletOf(Currency::SoftCurrency).Set(5000);
        // A killed game can come back only to what was saved, so the run is stored before the
        // contract is signed.
        Profile::Instance()->SaveAll();
        Play("tap BottomBar/Content/Buttons/Prestige\nwait 1\ntap Panel/Buttons/Prestige\nwait 1");
        m_shown = Screen()->ShownReward().Total;
        // The rooms must add to the reward, or the tests could not tell the amount shown from the
        // amount gathered. A failed ASSERT leaves Sign() but not the test that called it, and it
        // compiles here because Sign() returns nothing.
        ASSERT_GT(m_shown, GATHERED);
        const std::string shown = Amount(m_shown);
        // The panel and the contract must both show the amount that RunState() later expects in
        // the wallet.
        Play("expect Panel/Body/Reward/Amount " + shown + "\nexpect Stage/Contract/Receive " + shown +
             "\ntap Contract/Buttons/Confirm");
        ASSERT_EQ(Screen()->CurrentState(), State::Running);
    }

    static std::string Amount(double amount) { return NumberFormatter::CurrencyToString(amount, 0, true); }

    /// Tells whether the game holds the run as it was before the prestige, or wholly as after it.
    std::string RunState() const {
        const double paid = WalletOf(Currency::PrestigeCurrency).Value();
        const double gathered = WalletOf(Currency::PreTranscendCurrency).Value();
        const double gold = WalletOf(Currency::SoftCurrency).Value();
        const int rooms = CurrencyGeneratorManager::Instance()->GeneratorsUnlocked();
        // Gold may lie above 5000, which leaves room for what the rooms earn in the meantime. The
        // other values must match exactly.
        if (paid == 0 && gathered == GATHERED && gold >= 5000 && rooms == 3) {
            return "before";
        }
        // The paid amount is compared exactly, so a second payout would not pass as "after".
        if (paid == m_shown && gathered == 0 && gold < 5000 && rooms == 0) {
            return "after";
        }
        // Any half-done state comes back as text with its values, so a failed comparison shows
        // which part was left behind.
        return Format("mixed: paid {0} of {1}, gathered {2}, gold {3}, rooms {4}", paid, m_shown, gathered, gold,
                      rooms);
    }

    double m_shown = 0;
};

TEST_F(PrestigeInGameTest, TheSequencePaysWhatTheContractShowedOnceWhenWatched) {
    Sign();
    Play("wait 10");
    EXPECT_EQ(Screen()->CurrentState(), State::Start);
    EXPECT_EQ(RunState(), "after");
    Play("expect Panel/Body/Reward/Amount " + Amount(Screen()->ShownReward().Total));
    // The screen is back at its start and shows the reward of the new run, which has no rooms yet.
    EXPECT_LT(Screen()->ShownReward().Total, m_shown);
}

TEST_F(PrestigeInGameTest, TappingThroughTheSequencePaysOnceAndNeverJumpsOverThePayout) {
    Sign();
    // Half a second is before the payout, so this tap jumps over its moment in the sequence.
    Play("wait 0.5\ntap Stage/Skip");
    EXPECT_EQ(RunState(), "after") << "a jump past the payout pays first";
    // The later taps and the rest of the sequence must not pay again.
    Play("tap Stage/Skip\nwait 0.2\ntap Stage/Skip\nwait 5");
    EXPECT_EQ(Screen()->CurrentState(), State::Start);
    EXPECT_EQ(RunState(), "after");
}

TEST_F(PrestigeInGameTest, TheFirstPrestigePaysAsItIsSignedAndNotAgainAtTheClipsMoment) {
    // Must be set before Sign(), which ends with the tap that confirms the contract.
    PrestigeMenuScreen::NextPrestigeIsFirstNuf() = true;
    Sign();
    // No time is given to the sequence here, so the payout must have come with the confirmation
    // itself.
    EXPECT_EQ(RunState(), "after");
    Play("tap Stage/Skip\nwait 10");
    EXPECT_EQ(RunState(), "after");
    EXPECT_EQ(Screen()->CurrentState(), State::Start);
}

TEST_F(PrestigeInGameTest, AGameKilledBeforeThePayoutComesBackWhollyBeforeIt) {
    Sign();
    // The payout falls between one and three seconds after the confirmation. This wait and the one
    // in the next test sit on either side of it and have to move with the sequence's timing.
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

/// The prestige screen on a new game, which owns no relics.
class PrestigeLayoutTest : public test::GameTest {
protected:
    static engine::Rect Bounds(const char* path) {
        const auto* screen = App::Get<SceneTransitionManager>()->GetCurrentPopup<PrestigeMenuScreen>();
        return screen->GetNode().Find(path)->GetComponent<engine::RectTransform>()->WorldBounds();
    }
};

TEST_F(PrestigeLayoutTest, ThePanelGrowsWithTheRowsOfRelicsAndLeavesNoEmptyBandAboveTheButtons) {
    Play("wait-ready\nopen Prestige\nwait 1");
    // With no relics the panel still has the height of one row, which is what the second row is
    // measured against.
    const float oneRow = Bounds("Panel").Height();
    // World y grows upwards, so this is the gap between the lower edge of the relics and the upper
    // edge of the buttons. It must stay 12 when the second row comes in.
    EXPECT_NEAR(Bounds("Panel/Body/Relics").min.y - Bounds("Panel/Buttons").max.y, 12, 0.5);

    // Seven relics take a second row of six.
    Play("back\nwait 1\nwin-shards gold_goblet\nwin-shards hourglass\nwin-shards iron_knuckle\nwin-shards war_drum\n"
         "win-shards stone_heart\nwin-shards raiders_horn\nwin-shards troll_broth\nopen Prestige\nwait 1");
    EXPECT_NEAR(Bounds("Panel").Height() - oneRow, 100 + 2, 0.5);
    EXPECT_NEAR(Bounds("Panel/Body/Relics").min.y - Bounds("Panel/Buttons").max.y, 12, 0.5);
}

} // namespace
} // namespace vusk::game
