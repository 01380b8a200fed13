#include "EconomyTest.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"

namespace vusk::game {
namespace {

/// A new player on the real tables, who always buys the level that pays for itself soonest.
class PacingTest : public EconomyTest {
protected:
    static constexpr double TICK = 0.25;

    PacingTest() { Boot(); }

    /// Gold a second that one more level of the room adds, before multipliers.
    double GainOfOneMore(const CurrencyGenerator& room) const {
        const auto rate = [&](int count) {
            const double interval = room.Definition()->BaseTime() / std::exp2(m_rooms->GetLevel(count)->Level());
            return room.Definition()->BaseOutput() * count / interval;
        };
        return rate(room.Count() + 1) - rate(room.Count());
    }

    /// The room in the first location whose next level, counting the wait for the gold, repays itself soonest, among
    /// those that may be bought.
    CurrencyGenerator* BestBuy() {
        CurrencyGenerator* best = nullptr;
        double bestPayback = std::numeric_limits<double>::infinity();
        const double income = m_rooms->TotalUnmultipliedOutputPerSecond();
        for (const auto& room : m_rooms->GetCurrencyGeneratorGroup(0)->Generators()) {
            if (room->Index() > 0 && !m_rooms->GetGenerator(0, room->Index() - 1)->IsPurchased()) {
                break;
            }
            const double shortfall = std::max(0.0, room->CurrentPrice() - Gold().Value());
            const double wait = shortfall > 0 ? shortfall / income : 0;
            const double payback = wait + room->CurrentPrice() / GainOfOneMore(*room);
            if (payback < bestPayback) {
                best = room.get();
                bestPayback = payback;
            }
        }
        return best;
    }

    bool AnythingAffordable() const {
        return std::ranges::any_of(m_rooms->GetCurrencyGeneratorGroup(0)->Generators(),
                                   [](const auto& room) { return room->CanPurchase(1); });
    }

    /// Plays for `seconds`, and notes when each room was first bought and the longest time in which nothing at all
    /// could be bought.
    void PlayGreedily(double seconds) {
        double lastChance = 0;
        for (double now = 0; now < seconds; now += TICK) {
            if (AnythingAffordable()) {
                lastChance = now;
            }
            m_longestWait = std::max(m_longestWait, now - lastChance);
            while (CurrencyGenerator* room = BestBuy()) {
                if (!room->CanPurchase(1)) {
                    break;
                }
                if (!room->IsPurchased()) {
                    m_firstBought.push_back(now);
                }
                CurrencyGeneratorExtensions::Multibuy(*room, EnvironmentContext());
            }
            m_rooms->AddTime(ZVKTime::UtcNowTimestamp(), TICK, MultiplierTypes::AllOnline);
        }
    }

    std::vector<double> m_firstBought;
    double m_longestWait = 0;
};

TEST_F(PacingTest, TheFirstLocationFillsInTwentyToFortyFiveMinutes) {
    ASSERT_TRUE(Room(0).CanPurchase(1)) << "the starting gold buys the first room";
    PlayGreedily(45 * 60);
    ASSERT_EQ(m_firstBought.size(), 8u);
    EXPECT_LT(m_firstBought[1], 30);
    EXPECT_GT(m_firstBought[7], 20 * 60);
    EXPECT_LE(m_longestWait, 120) << "the player never waits more than two minutes for something to buy";
}

TEST_F(PacingTest, AYearAwayInAFullTowerPaysAFiniteAmountOnce) {
    for (const auto& location : m_rooms->Groups()) {
        location->Purchase();
        for (const auto& room : location->Generators()) {
            room->SetCount(1000, false);
        }
    }
    m_rooms->ValueMultipliers().AddTimed(MultiplierTypes::Spell, MultiplierAppState::Any, 3, 3600);
    Gold().Set(0);
    m_rooms->AddTime(365 * ZVKTime::SECONDS_PER_DAY);
    EXPECT_TRUE(std::isfinite(Gold().Value()));
    EXPECT_GT(Gold().Value(), 1e50);
    EXPECT_EQ(Gold().Value(), m_rooms->LastAddTimeGain());
    for (const auto& room : m_rooms->GetCurrencyGeneratorGroup(4)->Generators()) {
        EXPECT_LT(room->AccumulatedTime(), room->CurrentInterval()) << room->Name();
    }
}

} // namespace
} // namespace vusk::game
