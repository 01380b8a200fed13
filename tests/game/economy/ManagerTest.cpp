/*
 * Checks the rooms as a tower: how they are shared out among locations, what they pay together,
 * which trophies they earn, and what survives a prestige, a save and a load. Tests buy levels
 * straight on the rooms, let time pass with Play or with the manager's AddTime, and read the
 * totals back from the managers. LoadProfile reloads the managers that exist, while a second Boot
 * followed by reading the rooms shows what the store alone brings back. Room takes the room's
 * index first and the location second, whereas the manager's own lookups take the location first.
 */
#include "EconomyTest.h"

namespace vusk::game {
namespace {

using Rarity = CurrencyGeneratorRarity;
using Vorlan::KeyValueStorage;

class ManagerTest : public EconomyTest {
protected:
    ManagerTest() {
        // The steps lie close together so that a purchase of two, three or four levels reaches a
        // new rarity. A room's cycle is halved for each level of its row: 8 seconds become 4, 2
        // and 1.
        Levels(R"(count: 0, level: 0, rarity: Bronze
                  count: 2, level: 1, rarity: Silver
                  count: 3, level: 2, rarity: Gold
                  count: 4, level: 3, rarity: Platinum)");
    }

    /// Three locations of three rooms, whose cycles take 8 seconds and pay 1 a level.
    void ThreeByThree() {
        Rooms(std::vector<std::array<double, 4>>(9, {1, 2, 1, 8}), 3);
        Boot();
    }
};

TEST_F(ManagerTest, RoomsShareOutAmongLocationsAndOnlyTheFirstIsOwnedAtFirst) {
    Rooms(std::vector<std::array<double, 4>>(31, {1, 2, 1, 1}), 3);
    Boot();
    // 31 rooms in three locations make ten apiece, and the one left over belongs to none, so index
    // 10 of the last location finds nothing.
    EXPECT_EQ(m_rooms->MaxGeneratorGroups(), 3);
    EXPECT_EQ(m_rooms->MaxGeneratorsPerGroup(), 10);
    // Keys number the rooms through the whole tower from zero: 2 * 10 + 9 = 29.
    EXPECT_EQ(Room(9, 2).ProfileKey(), "CG029");
    EXPECT_EQ(Room(9, 2).Name(), "Currency Generator #029");
    EXPECT_FALSE(m_rooms->GetGenerator(2, 10));
    EXPECT_FALSE(m_rooms->GetGenerator(3, 0));

    EXPECT_EQ(m_rooms->GeneratorGroupsUnlocked(), 1);
    EXPECT_TRUE(m_rooms->GetCurrencyGeneratorGroup(0)->IsPurchased());
    EXPECT_FALSE(m_rooms->GetCurrencyGeneratorGroup(1)->IsPurchased());
    Gold().Set(5);
    Play(1);
    EXPECT_EQ(Gold().Value(), 5);
}

TEST_F(ManagerTest, ALocationIsBoughtOnceAndCountedUpToTheFirstGap) {
    ThreeByThree();
    std::vector<int> bought;
    m_rooms->OnGeneratorGroupPurchased.Add(this, [&](int index) { bought.push_back(index); });
    // The third location is bought while the second is not, which leaves the gap that the count
    // has to deal with after a load.
    m_rooms->GetCurrencyGeneratorGroup(2)->Purchase();
    m_rooms->GetCurrencyGeneratorGroup(2)->Purchase();
    Room(0, 2).Purchase(1);
    EXPECT_THAT(bought, testing::ElementsAre(2));
    // In play the purchase adds one to the count, giving 2 with the first location. After the load
    // the count stops at the unowned second location and is 1, though the third is still
    // purchased.
    EXPECT_EQ(m_rooms->GeneratorGroupsUnlocked(), 2);

    LoadProfile();
    EXPECT_TRUE(m_rooms->GetCurrencyGeneratorGroup(2)->IsPurchased());
    EXPECT_EQ(m_rooms->GeneratorGroupsUnlocked(), 1);
    EXPECT_TRUE(m_rooms->IsGeneratorOwned(2, 0));
    EXPECT_FALSE(m_rooms->IsGeneratorOwned(1, 0));
}

TEST_F(ManagerTest, EveryStepPaysTheGoldWalletAndTheAbsenceIsRecorded) {
    ThreeByThree();
    Room(0).Purchase(1);
    Room(1).Purchase(3);
    Gold().Set(0);
    Play(8.1);
    // One level pays 1 in a single 8-second cycle. Three levels have a 2-second cycle and pay 3 in
    // each of four. The extra 0.1 second keeps the last cycle clear of the edge.
    EXPECT_EQ(Gold().Value(), 1 + 4 * 3) << "the second room, at level 2, runs four times as fast";

    m_rooms->AddTime(80);
    EXPECT_EQ(m_rooms->LastAddTimeGain(), 10 + 40 * 3);
    EXPECT_EQ(m_rooms->TotalUpgrades(), 4);
    EXPECT_EQ(m_rooms->GeneratorsUnlocked(), 2);
    // This sums the levels of the rows reached, 0 + 2, and not the four levels bought.
    EXPECT_EQ(m_rooms->CalculateTotalRoomLevel(), 2);
}

TEST_F(ManagerTest, ATrophyIsTheLowestRarityOfALocationsRooms) {
    Write("data/economy/LocationRarityDatabase.yaml", R"(
- {rarity: Bronze, multiplier: 1}
- {rarity: Silver, multiplier: 2}
- {rarity: Gold, multiplier: 3}
- {rarity: Platinum, multiplier: 5})");
    ThreeByThree();
    std::vector<std::tuple<int, Rarity, Rarity>> earned;
    m_trophies->OnTrophyEarned.Add(
        this, [&](int location, Rarity trophy, Rarity before) { earned.emplace_back(location, trophy, before); });
    Room(0).Purchase(2);
    Room(1).Purchase(3);
    // The third room has no levels and is still Bronze, which holds the whole location at Bronze.
    EXPECT_EQ(m_trophies->GetCurrentTrophyForEnvironment(0), Rarity::Bronze);
    Room(2).Purchase(4);
    // The rooms now stand at Silver, Gold and Platinum, so the trophy goes to Silver in a single
    // event.
    EXPECT_THAT(earned, testing::ElementsAre(std::tuple(0, Rarity::Silver, Rarity::Bronze)));
    EXPECT_EQ(m_trophies->GetEnvironmentMultiplier(0), 2);
    EXPECT_EQ(m_trophies->GetEnvironmentMultiplier(1), 1);
    // A location outside the tower answers Bronze.
    EXPECT_EQ(m_trophies->GetCurrentTrophyForEnvironment(-1), Rarity::Bronze);
    EXPECT_EQ(m_trophies->GetCurrentTrophyForEnvironment(3), Rarity::Bronze);

    Room(2).Purchase(1);
    EXPECT_EQ(earned.size(), 1u) << "a room rising above the lowest earns nothing";

    // A load announces the rarities from Bronze up, and earns nothing again.
    LoadProfile();
    EXPECT_EQ(earned.size(), 1u);
    EXPECT_EQ(m_trophies->GetCurrentTrophyForEnvironment(0), Rarity::Silver);

    m_rooms->OnPrestige();
    m_trophies->OnPrestige();
    EXPECT_EQ(m_trophies->GetEnvironmentMultiplier(0), 1);
}

TEST_F(ManagerTest, APrestigeEmptiesEveryRoomQuietly) {
    ThreeByThree();
    m_rooms->GetCurrencyGeneratorGroup(1)->Purchase();
    Room(0).Purchase(3);
    Room(0, 1).Purchase(1);
    Play(1);
    int events = 0;
    // The listeners are added after the purchases, so the count holds only what the prestige
    // itself raises.
    Room(0).OnCountChanged.Add(this, [&](int, int) { ++events; });
    m_rooms->OnRoomRarityChanged.Add(this, [&](CurrencyGenerator&, Rarity, Rarity) { ++events; });

    m_rooms->OnPrestige();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Room(0).Count(), 0);
    EXPECT_EQ(Room(0).CurrentPrice(), 1);
    EXPECT_EQ(Room(0).AccumulatedTime(), 0);
    EXPECT_EQ(Room(0).CurrentLevel()->Level(), 0);
    EXPECT_FALSE(m_rooms->GetCurrencyGeneratorGroup(1)->IsPurchased());
    EXPECT_EQ(m_rooms->TotalUpgrades(), 0);
    EXPECT_EQ(m_rooms->GeneratorGroupsUnlocked(), 1);
    EXPECT_EQ(m_rooms->SaveUserState(), (CurrencyGeneratorManager::RoomLevels{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
}

TEST_F(ManagerTest, TheServerGetsEveryRoomsLevelInTheSameTable) {
    ThreeByThree();
    Room(2).Purchase(1);
    Room(1, 2).Purchase(3);
    const auto& levels = m_rooms->SaveUserState();
    // The table is indexed by location and then by room, and holds levels rather than counts: one
    // level bought is still level 0, and three bought are level 2.
    EXPECT_EQ(levels, (CurrencyGeneratorManager::RoomLevels{{0, 0, 0}, {0, 0, 0}, {0, 2, 0}}));
    // The reference given out earlier sees the later contents, so a caller who needs to keep a
    // state has to copy it.
    EXPECT_EQ(&m_rooms->SaveUserState(), &levels);
}

TEST_F(ManagerTest, RoomsComeBackFromTheStoreWithTheirPartialCycle) {
    ThreeByThree();
    m_rooms->GetCurrencyGeneratorGroup(1)->Purchase();
    Room(0).Purchase(1);
    Room(2, 1).Purchase(2);
    Play(5);
    SaveAll();
    // The third room of the second location is number 1 * 3 + 2 = 5 of the tower.
    EXPECT_TRUE(KeyValueStorage::Contains("CG005"));
    EXPECT_TRUE(KeyValueStorage::Contains("CGL001"));

    Boot();
    EXPECT_EQ(Room(0).Count(), 1);
    EXPECT_EQ(Room(2, 1).Count(), 2);
    EXPECT_EQ(Room(2, 1).CurrentInterval(), 4);
    EXPECT_NEAR(Room(0).AccumulatedTime(), 5, 1e-9);
    EXPECT_NEAR(Room(2, 1).AccumulatedTime(), 1, 1e-9) << "five seconds of a four-second cycle";
    EXPECT_TRUE(m_rooms->GetCurrencyGeneratorGroup(1)->IsPurchased());
    EXPECT_EQ(m_rooms->GeneratorsUnlocked(), 2);
}

TEST_F(ManagerTest, APartialCycleFromAnotherMomentThanTheLastSaveStartsAfresh) {
    ThreeByThree();
    Room(0).Purchase(1);
    Play(5);
    SaveAll();
    Play(2);
    // Saving only the queue moves the profile's time but not the rooms'.
    Vorlan::KeyValueStorage::SetValue("LastSaveTime", ZVKTime::UtcNow());
    // A room's partial cycle is taken up only if it was saved at the profile's last save time.
    // Here that time is two seconds newer than the rooms' records.
    LoadProfile();
    EXPECT_EQ(Room(0).AccumulatedTime(), 0);

    // A purchase writes its room at once, in between two saves.
    SaveAll();
    Play(3);
    Room(0).Purchase(1);
    // The 3 seconds gathered since the load shrink to 1.5, because the second level halves the
    // cycle from 8 to 4 seconds.
    EXPECT_GT(Room(0).AccumulatedTime(), 1);
    LoadProfile();
    // The level bought between the saves is kept, and only the partial cycle is dropped.
    EXPECT_EQ(Room(0).Count(), 2);
    EXPECT_EQ(Room(0).AccumulatedTime(), 0);
}

TEST_F(ManagerTest, ALocationIsFoundByItsIdentifierAsWrittenAndTheFirstOfTwoWins) {
    ThreeByThree();
    m_tables.m_tables["CurrencyGeneratorGroupDatabase"] =
        "- {id: A, index: 4}\n- {id: B, index: 7}\n- {id: A, index: 9}";
    const auto locations = m_tables.Load<CurrencyGeneratorGroupDatabase>(CurrencyGeneratorManager::LOCATION_TABLE);
    // The identifier A stands in two rows, and the earlier index, 4, is the answer. A different
    // case or an unknown identifier gives -1.
    EXPECT_EQ(locations->GetIndexForId("A"), 4);
    EXPECT_EQ(locations->GetIndexForId("B"), 7);
    EXPECT_EQ(locations->GetIndexForId("a"), -1);
    EXPECT_EQ(locations->GetIndexForId("C"), -1);
}

} // namespace
} // namespace vusk::game
