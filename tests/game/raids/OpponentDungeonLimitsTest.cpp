/*
 * Compares the limits that FromGame works out with the figures the loaded managers give, then
 * checks that ParseWithin keeps to them. The fixture adds three managers to those RaidTest makes
 * and loads the tables into the lot. The test then reads each cap a second time through the
 * managers and feeds the parser dungeons at the limit and one step past it.
 */
#include "base/Json.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/gameserver/AppServer.h"
#include "game/raids/RaidTest.h"

#include <climits>

namespace vusk::game {
namespace {

/// The game with its real tables, and the collections whose identifiers another player's dungeon may name.
class OpponentDungeonLimitsTest : public RaidTest {
protected:
    // The base constructor has already run, so these managers join the earlier ones under
    // m_managers. They must be there before BootWithRooms, which hands the tables only to what it
    // finds in that tree. Being added to m_initialised last, they are the first that the base
    // destructor shuts down.
    OpponentDungeonLimitsTest() {
        for (const char* name : {"TrapManager", "ArtifactManager", "PlayerLevel"}) {
            engine::Node& node =
                engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers);
            for (IInitialised* manager : node.GetComponentsInChildren<IInitialised>()) {
                manager->Initialise();
                m_initialised.push_back(manager);
            }
        }
        BootWithRooms(0);
    }
};

TEST_F(OpponentDungeonLimitsTest, TheLimitsAreThoseOfTheLoadedTables) {
    const AppServer::DungeonLimits limits = AppServer::DungeonLimits::FromGame();
    EXPECT_GT(limits.locations, 1);
    EXPECT_EQ(limits.locations, m_rooms->MaxGeneratorGroups());
    EXPECT_EQ(limits.roomsPerLocation, m_rooms->MaxGeneratorsPerGroup());
    // The assertion guards the dereference below, which needs a row even for a level far past the
    // table's end.
    ASSERT_TRUE(m_rooms->GetLevel(INT_MAX));
    EXPECT_EQ(limits.roomLevelCap, m_rooms->GetLevel(INT_MAX)->Level()) << "the level of the top row";
    EXPECT_GT(limits.playerLevelCap, 1);
    EXPECT_EQ(limits.playerLevelCap, ManagerCollection::Get<PlayerLevel>()->LevelCount());

    const auto bat = m_characters->GetDefenderByStringId("common_bat");
    const auto& traps = ManagerCollection::Get<TrapManager>()->Traps();
    const auto& relics = ManagerCollection::Get<ArtifactManager>()->Artifacts();
    ASSERT_TRUE(bat);
    ASSERT_FALSE(traps.empty());
    ASSERT_FALSE(relics.empty());
    EXPECT_EQ(limits.monsterLevelCap("common_bat"), bat->MaxLevel());
    EXPECT_EQ(limits.trapLevelCap(traps[0]->Id()), traps[0]->MaxLevel());
    EXPECT_EQ(limits.relicLevelCap(relics[0]->Id()), relics[0]->Definition().MaxLevel());
    EXPECT_FALSE(limits.monsterLevelCap(traps[0]->Id())) << "a trap is no monster";
    EXPECT_FALSE(limits.trapLevelCap("common_bat"));
    EXPECT_FALSE(limits.relicLevelCap("common_bat"));

    // The last room of the last location at the highest levels is the furthest a dungeon may reach.
    const auto dungeon = [&](int location, int room) {
        // Doubled braces are literal braces to Format. Argument 2 appears twice, which puts the
        // monster and the trap in the same room.
        return JSON::Deserialise(Format(R"({{"lvl": {0}, "dloc": {1}, "mon": [{{"id": "common_bat", "rm": {2},
            "lvl": {3}}}], "tra": [{{"id": "{4}", "rm": {2}, "lvl": {5}}}]}})",
                                        limits.playerLevelCap, location, room, bat->MaxLevel(), traps[0]->Id(),
                                        traps[0]->MaxLevel()));
    };
    EXPECT_TRUE(AppServer::UserState::ParseWithin(dungeon(limits.locations - 1, limits.roomsPerLocation - 1), limits));
    // Indices count from zero, so the count itself is the first one out of range. Each refusal
    // keeps the other index at 0, so only the index under test can cause it.
    EXPECT_FALSE(AppServer::UserState::ParseWithin(dungeon(limits.locations, 0), limits));
    EXPECT_FALSE(AppServer::UserState::ParseWithin(dungeon(0, limits.roomsPerLocation), limits));
}

} // namespace
} // namespace vusk::game
