#include "engine/canvas/StageView.h"
#include "engine/scene/Node.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "support/StagePicture.h"

namespace vusk::game {
namespace {

using MonsterInfoInGameTest = test::GameTest;

TEST_F(MonsterInfoInGameTest, APromotedMonsterCheersOnceOnItsPageAndThenStandsAtEase) {
    Play(R"(wait-ready
win common_goblin_guard 3
tap Buttons/Monsters
wait-for Monsters/common_goblin_guard
tap Monsters/common_goblin_guard
wait-for Monster/Actions/Promote
tap Monster/Actions/Promote
wait 0.1)");
    const auto* figure = drive::FindOne("Monster/Stage/Backdrop/Figure")
                             .GetComponent<engine::StageView>()
                             ->Content()
                             .GetComponentInChildren<CharacterAnimator>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->IsCurrentState("Victory")) << "the promotion is cheered";
    // The monster itself celebrates for far longer; its figure on the page does so once.
    m_game.WaitUntil([figure] { return figure->IsCurrentState("Idle"); }, "the figure to stand at ease", 3);
}

// The popup's canvas draws no figures, so the monster stands on a stage of its own: it is drawn there in place of its
// portrait, and a poke makes it strike.
TEST_F(MonsterInfoInGameTest, TheMonsterStandsOnItsPageAsItsFigureAndAPokeMakesItStrike) {
    Play(R"(wait-ready
win common_goblin_guard 1
win common_bat 1
tap Buttons/Monsters
wait-for Monsters/common_goblin_guard
tap Monsters/common_goblin_guard
wait-for Monster/Stage/Backdrop/Poke
wait 0.5
expect-no Monster/Stage/Backdrop/Portrait)");
    auto& stage = *drive::FindOne("Monster/Stage/Backdrop/Figure").GetComponent<engine::StageView>();
    auto* figure = stage.Content().GetComponentInChildren<CharacterAnimator>();
    ASSERT_NE(figure, nullptr);
    EXPECT_GT(vusk::test::DrawnShareOf(stage), 0.05) << "the figure is drawn";
    EXPECT_FALSE(figure->IsCurrentState("Attack"));
    Play("tap Monster/Stage/Backdrop/Poke\nwait 0.1");
    EXPECT_TRUE(figure->IsCurrentState("Attack"));
    const engine::Ref<CharacterAnimator> shown = figure;

    // Paged on, the stage shows the next monster alone.
    Play("tap Monster/Next\nwait 0.5");
    EXPECT_FALSE(shown) << "the first monster's figure is gone";
    EXPECT_EQ(stage.Content().ChildCount(), 1);
}

} // namespace
} // namespace vusk::game
