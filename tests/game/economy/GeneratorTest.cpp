/*
 * Checks how a single room is priced, bought, timed and raised in level, against small tables
 * written for the purpose. A test describes its rooms, boots the managers on them, and then works
 * on the room directly or through Multibuy, which takes the purchase stage from an
 * EnvironmentContext. Tables are written before the boot and the gold is set after it. The four
 * numbers that describe a room are its first price, the growth of that price per level, the output
 * per level and the seconds in a cycle.
 */
#include "EconomyTest.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"

namespace vusk::game {
namespace {

using Stage = EnvironmentContext::MultiBuyStages;

class GeneratorTest : public EconomyTest {
protected:
    GeneratorTest() {
        Levels(R"(count: 0, level: 0, rarity: Bronze
                  count: 10, level: 1, rarity: Bronze
                  count: 20, level: 2, rarity: Silver
                  count: 30, level: 3, rarity: Gold)");
    }

    /// A room at `count` levels of a price that doubles with each, and `gold` to spend.
    CurrencyGenerator& PricedRoom(int count, double gold, double inflation = 2) {
        // The next level costs 10 * inflation^count, so three levels at the default inflation
        // leave a price of 10 * 2^3 = 80.
        Rooms({{10, inflation, 1, 10}});
        Boot();
        Room(0).SetCount(count, true);
        Gold().Set(gold);
        return Room(0);
    }

    void Buy(Stage stage) {
        EnvironmentContext context;
        context.SetMultiBuyStage(stage);
        CurrencyGeneratorExtensions::Multibuy(Room(0), context);
    }
};

TEST_F(GeneratorTest, APriceIsTheSumOfTheLevelsBought) {
    const CurrencyGenerator& room = PricedRoom(3, 0);
    EXPECT_EQ(room.CurrentPrice(), 80);
    // An amount below one is priced as a single level.
    for (const int few : {-3, 0, 1}) {
        EXPECT_EQ(room.GetPrice(few), 80) << few;
    }
    EXPECT_EQ(room.GetPrice(3), 80 + 160 + 320);
    for (const int amount : {2, 7, 30}) {
        EXPECT_DOUBLE_EQ(room.GetPrice(amount), room.GetOldPrice(amount)) << amount;
    }
}

TEST_F(GeneratorTest, TheLargestAffordableCountIsFoundWhateverTheBalance) {
    struct Case {
        double gold;
        int levels;
        double cost;
    };
    // The answer is at least one level even when the gold falls short: 79 gold gives one level at
    // 80, so a caller still has to compare the cost with the balance. At 1,199 the fourth level is
    // one gold out of reach, which leaves 80 + 160 + 320 = 560.
    for (const auto& [gold, levels, cost] :
         {Case{560, 3, 560}, Case{79, 1, 80}, Case{80, 1, 80}, Case{1199, 3, 560}, Case{1200, 4, 1200}}) {
        double found = 0;
        EXPECT_EQ(PricedRoom(3, gold).GetMaxAfford(found), levels) << gold;
        EXPECT_EQ(found, cost) << gold;
    }
}

TEST_F(GeneratorTest, MoreThanSixtyFiveThousandAffordableLevelsEndTheSearchWithACountThatFits) {
    // So cheap that the squared trial passes 65,536 levels, and would overflow a 32-bit count.
    CurrencyGenerator& room = PricedRoom(5, 1e300, 1.0001);
    double cost = 0;
    // The sum of the prices passes 1e300 after roughly 6.8 million levels, so here the gold ends
    // the search and not the range of int.
    const int levels = room.GetMaxAfford(cost);
    EXPECT_GT(levels, 65536);
    EXPECT_LE(cost, 1e300);
    EXPECT_GT(room.GetPrice(levels + 1), 1e300);

    // Every count is affordable: the search stops where the room's count would no longer fit.
    CurrencyGenerator& flat = PricedRoom(5, 1e300, 1 + 1e-12);
    EXPECT_EQ(flat.GetMaxAfford(cost), std::numeric_limits<int>::max() - 5);
    Buy(Stage::Max);
    EXPECT_EQ(flat.Count(), std::numeric_limits<int>::max());
}

TEST_F(GeneratorTest, ATapChargesThePriceOfItsStageOrNothing) {
    struct Case {
        Stage stage;
        double gold;
        int bought;
        double left;
    };
    // The levels cost 80, 160, 320, 640 ... from the fourth on.
    for (const auto& [stage, gold, bought, left] :
         {Case{Stage::X1, 100, 1, 20}, Case{Stage::X10, 80 * 1023, 10, 0},
          Case{Stage::X10, 80 * 1023 - 1, 0, 80 * 1023 - 1}, Case{Stage::X50, 1e6, 0, 1e6},
          Case{Stage::Max, 1200, 4, 0}, Case{Stage::Max, 79, 0, 79}}) {
        // X10 is all or nothing: ten levels from the fourth on cost 80 * (2^10 - 1) = 80 * 1023,
        // and one gold less buys none. Max with 79 gold buys none either, although GetMaxAfford
        // answers one level for that balance.
        PricedRoom(3, gold);
        int purchases = 0;
        m_rooms->OnGeneratorPurchased.Add(this, [&](CurrencyGenerator&, int amount) { purchases += amount; });
        Buy(stage);
        EXPECT_EQ(Room(0).Count(), 3 + bought) << ToString(stage) << " " << gold;
        EXPECT_EQ(purchases, bought) << ToString(stage) << " " << gold;
        EXPECT_EQ(Gold().Value(), left) << ToString(stage) << " " << gold;
        // The listener refers to this round's `purchases`, so it has to go before that variable
        // does.
        m_rooms->OnGeneratorPurchased.RemoveAll(this);
    }
}

TEST_F(GeneratorTest, RoomsAreBoughtInOrderWithinALocation) {
    Rooms({{1, 2, 1, 1}, {1, 2, 1, 1}, {1, 2, 1, 1}, {1, 2, 1, 1}}, 2);
    Boot();
    Gold().Set(100);
    // A room opens once the one before it in its own location has a level. The first room of the
    // second location therefore doesn't wait for the first location.
    EXPECT_TRUE(Room(0, 1).CanPurchase(1));
    EXPECT_FALSE(Room(1).CanPurchase(1));
    Room(0).Purchase(1);
    EXPECT_TRUE(Room(1).CanPurchase(1));
    // Seven levels cost 1 + 2 + ... + 64 = 127, more than the 100 gold.
    EXPECT_FALSE(Room(1).CanPurchase(7));
    EXPECT_FALSE(Room(1, 1).CanPurchase(1));
}

TEST_F(GeneratorTest, CyclesPayWholeAndCarryTheRest) {
    Rooms({{1, 2, 3, 10}});
    Boot();
    CurrencyGenerator& room = Room(0);
    EXPECT_EQ(room.AddTime(35, 0, MultiplierTypes::AllOnline), 0) << "a room not owned makes nothing";
    EXPECT_EQ(room.AccumulatedTime(), 0);

    room.Purchase(2);
    // 35 seconds hold three whole cycles of 10, which pay 2 levels * 3 = 6 apiece. The 5 seconds
    // left over are kept, and 5 more complete the next cycle.
    EXPECT_EQ(room.AddTime(35, 0, MultiplierTypes::AllOnline), 3 * 6);
    EXPECT_EQ(room.AccumulatedTime(), 5);
    EXPECT_EQ(room.AddTime(5, 0, MultiplierTypes::AllOnline), 6);
    EXPECT_EQ(room.AccumulatedTime(), 0);

    room.SetActive(false);
    EXPECT_EQ(room.AddTime(20, 0, MultiplierTypes::AllOnline), 0);
    EXPECT_EQ(room.AccumulatedTime(), 0) << "a room that raiders hold pauses";
    room.SetActive(true);
    EXPECT_EQ(room.AddTime(7, 0, MultiplierTypes::AllOnline), 0);
    EXPECT_EQ(room.AccumulatedTime(), 7);
}

TEST_F(GeneratorTest, ALevelStepHalvesTheCycleAndKeepsItsShare) {
    Rooms({{1, 1.01, 1, 80}});
    Boot();
    CurrencyGenerator& room = Room(0);
    room.Purchase(20);
    EXPECT_EQ(room.CurrentInterval(), 20);
    room.AddTime(15, 0, MultiplierTypes::AllOnline);

    // At 20 levels the cycle is 80 / 2^2 = 20 seconds, and 15 of them are three quarters. Level 3
    // shortens it to 10 seconds, where three quarters are 7.5, so a purchase neither finishes a
    // cycle nor loses progress.
    room.Purchase(10);
    EXPECT_EQ(room.CurrentLevel()->Level(), 3);
    EXPECT_EQ(room.CurrentInterval(), 10);
    EXPECT_EQ(room.AccumulatedTime(), 7.5);
    EXPECT_EQ(room.CurrentOutput(), 30) << "the output follows the count alone";
}

TEST_F(GeneratorTest, ACountBelowTheFirstLevelRowGetsTheLastRow) {
    Levels(R"(count: 5, level: 1, rarity: Bronze
              count: 10, level: 2, rarity: Silver)");
    Rooms({{1, 2, 1, 8}});
    Boot();
    EXPECT_EQ(m_rooms->GetLevel(2)->Level(), 2);
    EXPECT_EQ(m_rooms->GetLevel(7)->Level(), 1);
    EXPECT_EQ(m_rooms->GetLevel(99)->Level(), 2);
}

} // namespace
} // namespace vusk::game
