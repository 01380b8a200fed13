#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using LeaveGameTest = test::GameTest;

Wallet& Gems() {
    return Profile::Instance()->GetWallet(Currency::PremiumCurrency);
}

TEST_F(LeaveGameTest, TheBackKeyAsksAndOnlyAYesSavesAndQuits) {
    Play("wait-ready");
    Gems().Add(7, EconomyTracking::Context::Debug);
    int saves = 0;
    Profile::Instance()->OnProfileSaved.Add(this, [&saves] { ++saves; });

    Play("back\nwait-for Stay\ntap Stay\nwait-gone ExitConfirmation\nwait 1");
    EXPECT_FALSE(m_game.HasQuit());
    saves = 0;
    Play("back\nwait-for Leave\ntap Leave\nwait 1\nexpect-quit");
    EXPECT_GT(saves, 0);

    Play("restart\nwait-ready");
    EXPECT_EQ(Gems().Value(), 7);
    EXPECT_EQ(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType(), PopupType::None);
}

TEST_F(LeaveGameTest, WhileInputIsBlockedTheBackKeyStillAsksAndALoadThatItMeetsLeavesNothing) {
    Play("wait-ready");
    auto& input = *ManagerCollection::Get<InputManager>();
    input.DisableSystem(InputBlockFlags::RaidResults);
    Play("back\nwait-for Stay\ntap Stay\nwait-gone ExitConfirmation");
    EXPECT_FALSE(input.IsEnabled());
    input.EnableSystem(InputBlockFlags::RaidResults);

    // The press comes while the settings load, and asks nothing: the settings come up, and closing them leaves the
    // game running.
    ManagerCollection::Get<SceneTransitionManager>()->ShowPopup(PopupType::Settings);
    Play(
        "back\nwait-for Settings/Panel/Close\nexpect-popups Settings\ntap Settings/Panel/Close\nwait 1\nexpect-popups");
    EXPECT_FALSE(m_game.HasQuit());
}

/// A player who presses back and leaves the game in the same frame, and is back an hour later, finds the welcome back
/// over the question, which came up in that frame.
class LeaveAndReturnTest : public test::GameTest {
protected:
    void CoverTheQuestionWithTheWelcomeBack() {
        Play("wait-ready");
        // A room that earns while the player is away, who is then welcomed back.
        CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));
        const auto intro = ManagerCollection::Get<IntroPopupManager>();
        m_game.WaitUntil(
            [&] { return intro->Initialized() && intro->CurrentState() == IntroPopupManager::State::Idle; },
            "the end of the start's greetings");
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        // As the back key on the dungeon does.
        scenes->StartExitAppFlow();
        ASSERT_TRUE(scenes->IsLoadInProgress());
        m_game.Away(3600);
        Play("wait-for WelcomeBackMessage/Panel/Buttons/Video/Double");
        EXPECT_THAT(scenes->PopupStack(), testing::ElementsAre("ExitConfirmation", "WelcomeBackMessage"));
    }
};

// Once the welcome back is put away, a yes still leaves.
TEST_F(LeaveAndReturnTest, AQuestionThatTheWelcomeBackCoveredAsItCameUpStillLeavesOnAYes) {
    ASSERT_NO_FATAL_FAILURE(CoverTheQuestionWithTheWelcomeBack());
    Play("back\nwait-for Leave\ntap Leave\nwait 1\nexpect-quit");
}

// The welcome back is drawn over the question, and its buttons take the taps; then the question's do.
TEST_F(LeaveAndReturnTest, TheWelcomeBackOverTheQuestionTakesItsTapsAndThenTheQuestionItsOwn) {
    ASSERT_NO_FATAL_FAILURE(CoverTheQuestionWithTheWelcomeBack());
    Play("wait 1\ntap WelcomeBackMessage/Panel/Buttons/Collect\nwait-gone WelcomeBackMessage\nexpect-popups "
         "ExitConfirmation\n"
         "tap Leave\nwait 1\nexpect-quit");
}

} // namespace
} // namespace vusk::game
