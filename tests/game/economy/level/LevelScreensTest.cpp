#include "game/app/App.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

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

} // namespace
} // namespace vusk::game
