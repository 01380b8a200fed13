#include "game/debug/DebugCardsScreens.h"
#include "game/debug/DebugChestsScreen.h"
#include "game/debug/DebugDefendersScreen.h"
#include "game/debug/DebugMissionScreen.h"
#include "game/debug/DebugNufScreen.h"
#include "game/debug/DebugTrapsScreen.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

// Stores written by earlier builds hold the tabs' inputs under these keys; a tab that named them otherwise would
// quietly lose what a developer had chosen.
TEST(DebugMenuTabTest, EachTabKeepsItsInputsUnderTheKeysStoresAlreadyHold) {
    const DebugChestsScreen chests;
    const DebugDefendersScreen defenders;
    const DebugSpellCardsScreen spellCards;
    const DebugRelicsScreen relics;
    const DebugMissionScreen missions;
    const DebugNufScreen tutorials;
    const DebugTrapsScreen traps;
    const std::tuple<const DebugMenuTab&, const char*, const char*> cases[] = {
        {chests, "FilterText", "DebugChests.FilterText"},
        {defenders, "SelectedDefender", "DebugDefenders.SelectedDefender"},
        {defenders, "DuplicateAmount", "DebugDefenders.DuplicateAmount"},
        {spellCards, "SelectedSpellCard", "DebugSpellCards.SelectedSpellCard"},
        {relics, "SelectedRelic", "DebugRelics.SelectedRelic"},
        {missions, "SelectedMission", "DebugMission.SelectedMission"},
        {missions, "UpgradeAmount", "DebugMission.UpgradeAmount"},
        {tutorials, "SelectedTutorial", "DebugNUF.SelectedTutorial"},
        {traps, "SelectedTrap", "DebugTraps.SelectedTrap"},
    };
    for (const auto& [tab, field, key] : cases) {
        EXPECT_EQ(tab.Key(field), key);
    }
    // The context a tab is saved in is its whole class name.
    EXPECT_EQ(tutorials.Id(), "DebugNufScreen");
}

} // namespace
} // namespace vusk::game
