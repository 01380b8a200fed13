/*
 * Tests how monsters are placed in the cells, by location and room, of the audit, own PvP and
 * opponent set-ups, and how the rest of the game hears of it. DefenseSetupManager keeps one set-up
 * in force, forwards its placements as OnDefenderAssigned, and makes the monsters' own room and
 * location agree with it. CharacterAssignmentManager listens and remembers where the player put
 * each monster, so that a room bought again after a prestige gets its monster back. The fixture
 * boots the real managers and writes each forwarded placement into heard, which tests empty before
 * the step they examine.
 */
#include "game/collectables/setups/DefenseSetup.h"
#include "base/Format.h"
#include "base/Json.h"
#include "game/collectables/characters/CharacterCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/CharacterAssignmentManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/TrapCollection.h"
#include "game/economy/ProgressionTest.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/pvp/setups/RemotePvPDefenseSetup.h"
#include "vorlan/storage/ListValue.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view GUARD = "common_goblin_guard";
constexpr std::string_view BAT = "common_bat";
constexpr std::string_view SKELETON = "common_skeleton";

/// The real monsters and dungeon, with the three set-ups and the assignment mirror made as a boot makes them.
class DefenseSetupTest : public ProgressionTest {
protected:
    DefenseSetupTest() {
        Boot();
        std::vector<engine::Node*> made;
        // Three passes over all managers: make, initialise, load. Each manager thus exists before
        // the first one is initialised, and each is initialised before data is loaded, so they can
        // look one another up.
        for (const char* name :
             {"CharacterManager", "DefenseSetupManager", "CharacterAssignmentManager", "LifetimeStats"}) {
            made.push_back(&engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers));
        }
        for (engine::Node* node : made) {
            for (IInitialised* manager : node->GetComponentsInChildren<IInitialised>()) {
                manager->Initialise();
            }
        }
        ResourceDataLoader loader;
        for (engine::Node* node : made) {
            for (IDataLoadable* manager : node->GetComponentsInChildren<IDataLoadable>()) {
                manager->LoadData(loader);
            }
        }
        // Subscribed after loading, so heard begins with the test's own placements. An entry reads
        // id, location, room, for example "common_bat 0 2".
        Setups().OnDefenderAssigned.Add(this, [this](Defender* defender, int location, int room) {
            heard.push_back(Format("{0} {1} {2}", defender ? defender->Id() : "none", location, room));
        });
    }

    DefenseSetupManager& Setups() { return Get<DefenseSetupManager>(); }
    DefenseSetup& Audit() { return *Setups().GetDefenseSetup(DefenseSetupType::OwnAuditDefense); }
    CharacterAssignmentManager& Mirror() { return Get<CharacterAssignmentManager>(); }
    // The pointer does not own the monster, which lives as long as the CharacterManager keeps it.
    Defender* Monster(std::string_view id) { return Get<CharacterManager>().GetDefenderByStringId(id).get(); }

    /// Where the mirror remembers each monster, in its order.
    std::vector<std::string> Remembered() {
        std::vector<std::string> records;
        for (const auto& record : Mirror().Assignments()) {
            records.push_back(Format("{0} {1} {2}", record.CharacterID, record.AssignedLocation, record.AssignedRoom));
        }
        return records;
    }

    std::vector<std::string> heard;
};

TEST_F(DefenseSetupTest, PlacingAMonsterInAnOccupiedRoomMovesItAndLeavesTheOccupantNowhere) {
    int changes = 0;
    Audit().AssignmentChanged.Add(this, [&changes] { ++changes; });
    Audit().AssignCharacter(Monster(GUARD), 0, 1);
    Audit().AssignCharacter(Monster(BAT), 0, 2);
    // Drops what the two placements above caused, so that only the moves below are counted.
    heard.clear();
    changes = 0;

    Audit().AssignCharacter(Monster(GUARD), 0, 1);
    EXPECT_THAT(heard, IsEmpty()) << "the cell where it stands already";

    Audit().AssignCharacter(Monster(GUARD), 0, 2);
    // The guard leaves 0 1, the bat is put out of 0 2, then the guard enters 0 2. A removal is
    // announced with the cell that was lost, in the same form as a placement, so the text alone
    // does not tell them apart.
    EXPECT_THAT(heard, ElementsAre("common_goblin_guard 0 1", "common_bat 0 2", "common_goblin_guard 0 2"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Audit().GetAssignedCharacterID(0, 1), "");
    EXPECT_FALSE(Monster(BAT)->IsAssigned()) << "no swap";
    EXPECT_EQ(Monster(GUARD)->RoomIndex(), 2);
    EXPECT_EQ(Monster(GUARD)->EnvironmentIndex(), 0);

    heard.clear();
    // Nothing stood there, so nobody is told of a change.
    Audit().UnassignCharacter(0, 5);
    EXPECT_THAT(heard, IsEmpty()) << "removing from an empty room";
}

TEST_F(DefenseSetupTest, ChangingACellOutsideTheGridThrowsWhileReadingOneAnswersEmpty) {
    const int locations = Audit().LocationCount();
    const int rooms = Audit().RoomCount();
    ASSERT_GT(locations, 1);
    ASSERT_GT(rooms, 1);
    for (const auto& [location, room] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {locations, 0}, {0, rooms}}) {
        SCOPED_TRACE(Format("cell {0} {1}", location, room));
        EXPECT_THROW(Audit().AssignCharacter(Monster(GUARD), location, room), std::out_of_range);
        EXPECT_THROW(Audit().UnassignCharacter(location, room), std::out_of_range);
        // The trap table goes through the same range check as the characters.
        EXPECT_THROW(Audit().SetAssignedID(Audit().TrapAssignmentsByLocation(), location, room, "x"),
                     std::out_of_range);
        EXPECT_EQ(Audit().GetAssignedCharacterID(location, room), "");
        EXPECT_EQ(Audit().GetAssignedCharacter(location, room), nullptr);
        EXPECT_EQ(Audit().GetAssignedTrap(location, room), nullptr);
    }
    EXPECT_FALSE(Monster(GUARD)->IsAssigned()) << "a refused placement changes nothing";
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(DefenseSetupTest, TheStoredFormIsOneCellATextAndAShortListFillsByPosition) {
    Audit().AssignCharacter(Monster(GUARD), 0, 1);
    Vorlan::ListValue list("list");
    Audit().SaveIntoProfile(&list);
    const int cells = Audit().LocationCount() * Audit().RoomCount();
    // The list holds each character cell and then each trap cell, empty ones included, so its
    // length depends only on the grid.
    ASSERT_EQ(list.Count(), 2 * cells);
    // A cell's index is location × rooms + room, so 1 is location 0, room 1. The traps begin at
    // index cells, where the next check finds an empty one.
    EXPECT_EQ(list[1].As<std::string>(), R"({"ID":"common_goblin_guard","LocationIndex":0,"RoomIndex":1})");
    EXPECT_EQ(list[cells].As<std::string>(), R"({"ID":"","LocationIndex":0,"RoomIndex":0})");

    DefenseSetup& pvp = *Setups().GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    Vorlan::ListValue shorter("shorter");
    shorter.Set({R"({"ID":"common_bat","LocationIndex":0,"RoomIndex":0})", ""});
    // The first element is a proper record, but the empty text after it makes the whole load
    // throw.
    EXPECT_THROW(Audit().LoadFromProfile(&shorter), std::runtime_error) << "an element that is no record";
    shorter.Set({list[0], list[1]});
    // Two elements fill the first two character cells. The cells that the list does not reach, all
    // traps among them, end up empty.
    Audit().LoadFromProfile(&shorter);
    EXPECT_EQ(Audit().GetAssignedCharacterID(0, 1), GUARD);
    EXPECT_EQ(Audit().CharactersCount(), 1);
    EXPECT_EQ(Audit().TrapsCount(), 0);
    EXPECT_EQ(pvp.CharactersCount(), 0) << "the two own set-ups are stored apart";
}

TEST_F(DefenseSetupTest, AnOpponentsDungeonLoadsIntoItsDefendedLocation) {
    const auto state = AppServer::UserState::Parse(JSON::Deserialise(R"({
        "lvl": 12, "dloc": 2,
        "mon": [{"id": "common_bat", "lvl": 3, "loc": 0, "rm": 3},
                {"id": "common_skeleton", "lvl": 2, "loc": 5, "rm": 1},
                {"id": "common_goblin_guard", "lvl": 4}]
    })"));
    // The guard's record has neither location nor room, so it is gone as soon as the state is
    // parsed, before a set-up sees it.
    ASSERT_EQ(state.mon.size(), 2U) << "a record without its room is dropped";

    // The opponent's set-up is put in force first, so GetCurrentDefenseSetup returns it for the
    // load.
    Setups().ChangeActiveSetupType(DefenseSetupType::OpponentPvPDefense);
    DefenseSetup& opponent = *Setups().GetCurrentDefenseSetup();
    ASSERT_TRUE(opponent.LoadRemoteDungeon(state));
    // The records name locations 0 and 5, but dloc is 2: the location is replaced and only the
    // room is kept.
    EXPECT_EQ(opponent.GetAssignedCharacterID(2, 3), BAT);
    EXPECT_EQ(opponent.GetAssignedCharacterID(2, 1), SKELETON);
    EXPECT_EQ(opponent.GetAssignedCharacterID(0, 3), "") << "nothing stands outside the defended location";
    const auto bat = opponent.GetAssignedCharacter(2, 3);
    ASSERT_NE(bat, nullptr);
    EXPECT_NE(bat.get(), Monster(BAT)) << "the opponent's monsters are their own";
    EXPECT_EQ(bat->Team(), Teams::Enemy);
    EXPECT_EQ(bat->Level(), 3);
    EXPECT_EQ(bat->RoomIndex(), 3);
    EXPECT_EQ(opponent.GetCharacterSpellTargets().size(), 2U);

    // Emptied while it is still in force, so that switching back has no opponent's monster left to
    // deal with.
    opponent.UnloadRemoteDungeon();
    Setups().ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);
    EXPECT_EQ(opponent.CharactersCount(), 0);
}

TEST_F(DefenseSetupTest, SwitchingTheActiveSetupAnnouncesEachUnitsOldCellAndItsNewOne) {
    Audit().AssignCharacter(Monster(GUARD), 1, 4);
    DefenseSetup& pvp = *Setups().GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    pvp.AssignCharacter(Monster(BAT), 0, 2);
    heard.clear();
    EXPECT_THAT(heard, IsEmpty()) << "a set-up that is not in force is not forwarded";

    Setups().ChangeActiveSetupType(DefenseSetupType::OpponentPvPDefense);
    // The unit is announced twice, first with the cell it leaves and then with its cell in the new
    // set-up. -1 -1 means that it has none there.
    EXPECT_THAT(heard, ElementsAre("common_goblin_guard 1 4", "common_goblin_guard -1 -1"));
    EXPECT_FALSE(Monster(GUARD)->IsAssigned());

    heard.clear();
    // Announcements come for the units of the set-up being left. That one is empty, so the guard
    // regains room 4 of the audit set-up without an event.
    Setups().ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);
    EXPECT_THAT(heard, IsEmpty()) << "the opponent's set-up is empty";
    EXPECT_EQ(Monster(GUARD)->RoomIndex(), 4);
}

TEST_F(DefenseSetupTest, ThePrestigeEmptiesTheRoomsAndBuyingOneBackReturnsItsMonster) {
    Audit().AssignCharacter(Monster(GUARD), 0, 2);
    // A move drops the old record and adds a new one, so the guard is remembered once, at 0 5.
    Audit().AssignCharacter(Monster(GUARD), 0, 5);
    Audit().AssignCharacter(Monster(BAT), 0, 1);
    EXPECT_THAT(Remembered(), ElementsAre("common_goblin_guard 0 5", "common_bat 0 1")) << "a move goes to the end";
    Audit().UnassignCharacter(Monster(BAT));
    EXPECT_THAT(Remembered(), ElementsAre("common_goblin_guard 0 5"));

    Setups().OnPrestige();
    EXPECT_EQ(Audit().CharactersCount(), 0);
    // The prestige clears the cells but not the memory, unlike the removal of the bat above, which
    // the mirror followed.
    EXPECT_THAT(Remembered(), ElementsAre("common_goblin_guard 0 5"));

    // Another monster stands where the mirror's will return; then the room is bought for the first time.
    Audit().AssignCharacter(Monster(SKELETON), 0, 5);
    CurrencyGenerator& room = *Get<CurrencyGeneratorManager>().GetGenerator(0, 5);
    room.Purchase(1);
    // The last two numbers are the counts before and after. Going from 0 to 1 is the first
    // purchase, which makes the mirror put its remembered monster back.
    Get<CurrencyGeneratorManager>().GeneratorPurchased(room, 1, 0, 1);
    EXPECT_EQ(Audit().GetAssignedCharacterID(0, 5), GUARD);
    // The returning guard takes the cell like any other placement, and the skeleton is left
    // without a room.
    EXPECT_FALSE(Monster(SKELETON)->IsAssigned());
    EXPECT_THAT(Remembered(), ElementsAre("common_goblin_guard 0 5", "common_skeleton 0 5"))
        << "the mirror ignores its own placement, and still followed the player's";

    Audit().UnassignCharacter(Monster(GUARD));
    room.Purchase(1);
    // The count goes from 1 to 2 here, so this is no first purchase and the mirror does not act.
    Get<CurrencyGeneratorManager>().GeneratorPurchased(room, 1, 1, 2);
    EXPECT_FALSE(Monster(GUARD)->IsAssigned()) << "buying more of a room that was bought returns nothing";
}

TEST_F(DefenseSetupTest, TheSetupsAndTheMirrorSurviveARestart) {
    Audit().AssignCharacter(Monster(GUARD), 1, 3);
    DefenseSetup& pvp = *Setups().GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    pvp.AssignCharacter(Monster(BAT), 0, 6);
    // Only the two own set-ups are stored; the opponent's has no delegate.
    ASSERT_EQ(Setups().ProfileDelegates().size(), 2U);
    for (const auto& delegate : Setups().ProfileDelegates()) {
        delegate->SaveProfile();
    }
    Mirror().SaveProfile();
    // Cleared after saving, so whatever the checks find later was read back from storage.
    Audit().ClearAllAssignments();
    pvp.ClearAllAssignments();

    for (const auto& delegate : Setups().ProfileDelegates()) {
        Load(*delegate);
    }
    EXPECT_EQ(Audit().GetAssignedCharacterID(1, 3), GUARD);
    // The bat has a cell in the PvP set-up, but a monster's own state follows the set-up in force.
    EXPECT_EQ(Monster(BAT)->IsAssigned(), false) << "the audit set-up is in force";
    EXPECT_EQ(pvp.CharactersCount(), 1);

    // Stands for a save that has monsters but no trap list: reading it must give an empty trap
    // list without disturbing the other.
    Vorlan::KeyValueStorage::Remove(CharacterAssignmentManager::TRAPS_PROFILE_KEY);
    Load(Mirror());
    // The bat's cell is absent, because the mirror was never told of a placement in a set-up that
    // was not in force.
    EXPECT_THAT(Remembered(), ElementsAre("common_goblin_guard 1 3")) << "a missing trap list leaves the monsters be";
    EXPECT_THAT(Mirror().TrapAssignments(), IsEmpty());
}

TEST_F(DefenseSetupTest, TheOwnPvPDefenceStandsInTheNewestLocationAndMovesOnWithIt) {
    DefenseSetup& pvp = *Setups().GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    // A defence spread over two locations, as an older save may hold it, comes together in the newest one, room by
    // room; of two in one room the later location's stays and the other is placed nowhere.
    Audit().AssignCharacter(Monster(GUARD), 1, 2);
    Audit().AssignCharacter(Monster(BAT), 1, 5);
    Audit().AssignCharacter(Monster(SKELETON), 3, 2);
    Vorlan::ListValue spread("spread");
    // The audit set-up may spread over several locations, so it serves to write the list that the
    // PvP set-up then reads.
    Audit().SaveIntoProfile(&spread);
    pvp.LoadFromProfile(&spread);
    // Location 0 is the newest one here. Guard and skeleton both claim room 2, and the skeleton
    // wins because it comes from location 3 and not 1, so two of the three monsters remain.
    EXPECT_EQ(pvp.GetAssignedCharacterID(0, 2), SKELETON);
    EXPECT_EQ(pvp.GetAssignedCharacterID(0, 5), BAT);
    EXPECT_EQ(pvp.GetAssignedCharacterID(1, 5), "") << "nothing stands outside the defended location";
    EXPECT_EQ(pvp.CharactersCount(), 2);

    // Buying a further location takes the defence there, and a placement anywhere lands in it.
    Get<CurrencyGeneratorManager>().OnGeneratorGroupPurchased.Raise(2);
    EXPECT_EQ(pvp.GetAssignedCharacterID(2, 2), SKELETON);
    EXPECT_EQ(pvp.GetAssignedCharacterID(2, 5), BAT);
    EXPECT_EQ(pvp.GetAssignedCharacterID(0, 2), "");
    pvp.AssignCharacter(Monster(GUARD), 0, 1);
    // Asked for at 0 1, the guard lands at 2 1: the room is respected and the location is replaced
    // by the defended one.
    EXPECT_EQ(pvp.GetAssignedCharacterID(2, 1), GUARD);
    EXPECT_EQ(pvp.CharactersCount(), 3);
}

} // namespace
} // namespace vusk::game
