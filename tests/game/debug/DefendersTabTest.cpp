/*
 * Checks the revive text of the defenders' tab for a living monster, one still waiting and one
 * whose wait is over, using a real defender from a started game.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/debug/DebugDefendersScreen.h"
#include "support/GameTest.h"

#include <algorithm>

namespace vusk::game {
namespace {

class DefendersTabTest : public test::GameTest {};

TEST_F(DefendersTabTest, ADeadMonsterShowsTheWholeWaitLeftBeforeItRevives) {
    Play("wait-ready");
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // A monster whose wait is longer than a minute, so that the seconds past the minutes would differ.
    const auto& defenders = characters->Defenders();
    const auto slow = std::ranges::find_if(
        defenders, [](const auto& defender) { return defender->DetermineModifiedReviveTime() >= 90; });
    // The iterator is dereferenced next, so the test must stop here if no defender waits that
    // long.
    ASSERT_NE(slow, defenders.end());
    Defender& defender = **slow;
    defender.Adopt();
    const std::string reviveTime = std::to_string(defender.Definition().ReviveTime());
    EXPECT_EQ(DebugDefendersScreen::ReviveText(defender, ZVKTime::UtcNow()), reviveTime);

    defender.Kill();
    ASSERT_FALSE(defender.IsAlive());
    // Counting back from the revive time makes the wait exact whatever the clock reads. The text
    // must say 90, where the seconds part of 1:30 would be 30.
    const DateTime later = defender.ReviveTime().AddSeconds(-90);
    EXPECT_EQ(DebugDefendersScreen::ReviveText(defender, later), "90 / " + reviveTime);
    // One second past the revive time the remainder would be -1, and it is shown as 0.
    EXPECT_EQ(DebugDefendersScreen::ReviveText(defender, defender.ReviveTime().AddSeconds(1)), "0 / " + reviveTime);
}

} // namespace
} // namespace vusk::game
