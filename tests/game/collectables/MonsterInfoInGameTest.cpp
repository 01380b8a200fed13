#include "engine/scene/Node.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"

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
    const auto* figure = drive::FindOne("Monster/Stage/Backdrop/Figure").GetComponentInChildren<CharacterAnimator>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->IsCurrentState("Victory")) << "the promotion is cheered";
    // The monster itself celebrates for far longer; its figure on the page does so once.
    m_game.WaitUntil([figure] { return figure->IsCurrentState("Idle"); }, "the figure to stand at ease", 3);
}

} // namespace
} // namespace vusk::game
