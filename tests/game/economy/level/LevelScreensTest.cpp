#include "engine/canvas/RectTransform.h"
#include "game/app/App.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class LevelScreensTest : public test::GameTest {
protected:
    static PlayerLevel& Level() { return *App::Get<PlayerLevel>(); }
    static PopupType OnTop() { return App::Get<SceneTransitionManager>()->CurrentPopupType(); }
};

TEST_F(LevelScreensTest, TheCelebrationPlaysThroughAndClosesWithoutATap) {
    Play("wait-ready\nopen PlayerLeveledUp\nwait 1");
    EXPECT_EQ(OnTop(), PopupType::PlayerLeveledUp);
    Play("wait 3");
    EXPECT_EQ(OnTop(), PopupType::None);
}

// A player who leaves during the celebration comes back to the welcome back over it. The celebration plays out under
// it and goes, so that once the welcome back is put away, nothing is left over the dungeon to take the taps.
TEST_F(LevelScreensTest, ACelebrationThatTheWelcomeBackCoveredStillGoesAtItsEnd) {
    Play("wait-ready");
    // A room that earns while the player is away, who is then welcomed back.
    CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));
    const auto intro = App::Get<IntroPopupManager>();
    m_game.WaitUntil([&] { return intro->Initialized() && intro->CurrentState() == IntroPopupManager::State::Idle; },
                     "the end of the start's greetings");
    Play("open PlayerLeveledUp\nwait 0.5");
    m_game.Away(3600);
    Play("wait-for WelcomeBackMessage/Panel/Buttons/Video/Double\nwait 3");
    EXPECT_THAT(App::Get<SceneTransitionManager>()->PopupStack(), testing::ElementsAre("WelcomeBackMessage"));
    Play("back\nwait 1\nexpect-popups");
}

TEST_F(LevelScreensTest, TheBarCountsToTheTotalAgainstTheNextLevelsThreshold) {
    Play("wait-ready");
    Level().AddXP(150);
    Play("open ExpGained\nwait 2\nexpect Level/Face/Bar/Amount 150/250");
    EXPECT_EQ(Level().ViewedXP(), 150);
}

TEST_F(LevelScreensTest, TheListHoldsTheUnlockedPerksAndTheNextBadgingNewOnesOnce) {
    Play("wait-ready");
    Level().AddXP(100 + 150 + 225 + 340); // level 5: the perks of levels 2 and 4
    Play("open PlayerLevel\nwait 1\nexpect Row0/Locked/Unlock \"level 6\"\nexpect Row1/Unlocked/Title Golden\n"
         "expect Row2/Unlocked/Title Sharper\nexpect-no Row3/Unlocked\nexpect Row1/Badge\n"
         "tap Panel/Buttons/Done\nwait 1\nopen PlayerLevel\nwait 1\nexpect-no Row1/Badge");
    EXPECT_EQ(Level().ViewedLevel(), 5);
}

TEST_F(LevelScreensTest, ThePerkPanelIsAsTallAsItsRowsUntilTheyScroll) {
    Play("wait-ready");
    // Around the list the panel takes 232; a row takes 112, with gaps of 8 between rows and margins of 8 at the ends.
    const auto fitting = [](int rows) { return 232 + rows * 112 + (rows - 1) * 8 + 16.0f; };
    const struct {
        int experience;
        int rows;
        float height;
    } cases[] = {
        {0, 1, fitting(1)},
        {100 + 150 + 225 + 340, 3, fitting(3)}, // level 5
        {100000, 6, 800},                       // the highest level: more than the scene's panel holds, so it scrolls
    };
    for (const auto& c : cases) {
        Level().AddXP(c.experience);
        Play("open PlayerLevel\nwait 1");
        const auto* popup = App::Get<SceneTransitionManager>()->GetCurrentPopup<PlayerLevelPopup>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->GetNode().Find("Panel")->GetComponent<engine::RectTransform>()->Size().y, c.height)
            << c.rows << " rows";
        Play("tap Panel/Buttons/Done\nwait 1");
    }
}

} // namespace
} // namespace vusk::game
