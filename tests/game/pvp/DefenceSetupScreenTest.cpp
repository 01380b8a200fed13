#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {
namespace {

/// The screen on which the player sets up the defence that other players attack, in the real game.
class DefenceSetupScreenTest : public test::GameTest {
protected:
    static DefenseSetup& Defence() {
        return *ManagerCollection::Get<DefenseSetupManager>()->GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    }
    static Defender* Monster(std::string_view id) {
        return ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId(id).get();
    }
    static ButtonStates Done() {
        return drive::FindOne("DefenseSetupUI/Panel/Buttons/Done").GetComponent<ZVKButton>()->CurrentState();
    }
    static std::vector<std::string> Rooms(int count) {
        std::vector<std::string> ids;
        for (int room = 0; room < count; ++room) {
            ids.push_back(Defence().GetAssignedCharacterID(EnvironmentManager::PvPDefenseLocationIndex(), room));
        }
        return ids;
    }
};

TEST_F(DefenceSetupScreenTest, TheFillTakesOnlyTheFreeRoomsAndDoneWaitsForADefenderAndLeadsBackToTheHub) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin common_goblin_guard\nwin common_bat\nwin common_skeleton\n"
         "unlock PvPRaids\nshow Interface DefenseSetupUI\nwait 1");
    // Three monsters and none placed: the defence cannot be left empty, and the fill is offered.
    EXPECT_EQ(Done(), ButtonStates::Disabled);
    Play("expect DefenseSetupUI/Panel/Buttons/Fill\nexpect-exactly DefenseSetupUI/Panel/Power/Amount 0");

    // One placed by hand keeps its room, and the fill puts the other two into the free rooms from the first up.
    const int defended = EnvironmentManager::PvPDefenseLocationIndex();
    Defence().AssignCharacter(Monster("common_bat"), defended, 1);
    EXPECT_EQ(Done(), ButtonStates::Normal);
    Play("tap DefenseSetupUI/Panel/Buttons/Fill\nwait 3");
    const std::vector<std::string> rooms = Rooms(3);
    EXPECT_EQ(rooms[1], "common_bat") << "a placed monster is never moved";
    EXPECT_TRUE(std::ranges::is_permutation(
        rooms, std::vector<std::string>{"common_goblin_guard", "common_bat", "common_skeleton"}))
        << rooms[0] << " " << rooms[2];
    EXPECT_EQ(Defence().CharactersCount(), 3);
    Play("expect-no DefenseSetupUI/Panel/Buttons/Fill");
    EXPECT_NE(drive::FindOne("DefenseSetupUI/Panel/Power/Amount").GetComponent<Vorlan::SmartText>()->GetText(), "0")
        << "the power follows the placements";

    // Done sends the player back to the raids' hub, with the dungeon's own rooms on screen again.
    Play("tap DefenseSetupUI/Panel/Buttons/Done\nwait-for PvPHub/Page\n"
         "expect-no DefenseSetupUI/Panel");
    EXPECT_EQ(ManagerCollection::Get<DefenseSetupManager>()->GetCurrentDefenseSetup(),
              ManagerCollection::Get<DefenseSetupManager>()->GetDefenseSetup(DefenseSetupType::OwnAuditDefense));
}

// The rooms' buy-amount button goes with the own dungeon's view: it is not left standing alone over the defence's
// set-up or the raids' hub, and comes back with the dungeon.
TEST_F(DefenceSetupScreenTest, TheRoomsBuyAmountButtonShowsOnlyWithTheOwnDungeon) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nexpect Interface/MultiBuy\nwin common_goblin_guard\n"
         "unlock PvPRaids\nshow Interface DefenseSetupUI\nwait 1\nexpect-no Interface/MultiBuy\n"
         "tap DefenseSetupUI/Panel/Buttons/Fill\nwait 1\ntap DefenseSetupUI/Panel/Buttons/Done\nwait-for PvPHub/Page\n"
         "expect-no Interface/MultiBuy\nback\nwait-gone PvPHub\n"
         // Leaving the hub for the first time asks for a school; put off, it leaves the dungeon.
         "wait-for FactionSelect\nback\nwait-gone FactionSelect\nwait 1\nexpect-popups\nexpect Interface/MultiBuy");
}

} // namespace
} // namespace vusk::game
