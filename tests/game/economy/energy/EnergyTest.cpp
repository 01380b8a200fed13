/*
 * Checks the rules of EnergyManager: what a reset costs, where keys stop, how a server reply times
 * the period, when experience counts and what a save keeps. The fixture gives it a cost table of
 * two rows and its own daily reset time. Server replies are handed over as JSON text through
 * ParseEnergyRequest, so no request is sent, and the tests move time with RunFor or by setting
 * m_clock.
 */
#include "base/Json.h"
#include "game/economy/ProgressionTest.h"
#include "game/economy/energy/EnergyManager.h"

namespace vusk::game {
namespace {

class EnergyTest : public ProgressionTest {
protected:
    // Enough for the longest chain of resets here, which costs 10 + 20 + 30 + 60 + 90 = 210 gems.
    EnergyTest() { m_gems.Set(1000); }

    void Reply(std::string_view json) { m_energy.ParseEnergyRequest(JSON::Deserialise(json)); }

    /// A reply that ends the period this many seconds from now.
    void ReplyEndsIn(double seconds) {
        Reply(R"({"energy": {"ts": )" + std::to_string(m_clock->UnixSeconds() + seconds) + "}}");
    }

    // Rows exist for the refill counts 0 and 1, so from the third reset on the values have to be
    // derived from these two.
    EnergyManager& m_energy = Booted<EnergyManager>(
        {{"data/economy/EnergyCostDatabase.yaml", R"(
- {refillCount: 0, refillCost: 10, maxKeys: 5, bonusKeys: 2}
- {refillCount: 1, refillCost: 20, maxKeys: 8, bonusKeys: 3})"},
         {"data/economy/PlayerLevelRestrictionDatabase.yaml", "{resetHour: 4, resetMinute: 30, expGainLimit: 3}"}});
    Wallet& m_gems = WalletOf(Currency::PremiumCurrency);
};

TEST_F(EnergyTest, ResetsPastTheTableCostOneStepMoreEachTime) {
    struct Case {
        int cost, maxKeys, bonus;
    };
    // The first two cases are the table's rows. After them the maximum and the bonus go on by the
    // difference between the rows, 8 + 3 = 11 and 3 + 1 = 4, and then stay there, while the cost
    // still climbs.
    for (const Case expected : {Case{10, 5, 2}, Case{20, 8, 3}, Case{30, 11, 4}, Case{60, 11, 4}, Case{90, 11, 4}}) {
        const auto& row = m_energy.GetCurrentEnergyCostValues();
        EXPECT_EQ(row.RefillCost(), expected.cost) << m_energy.PurchaseIndex();
        EXPECT_EQ(row.MaxKeys(), expected.maxKeys);
        EXPECT_EQ(m_energy.DetermineCurrentBonusKeys(), expected.bonus);
        const double before = m_gems.Value();
        m_energy.PurchaseEnergyReset(m_gems);
        EXPECT_EQ(before - m_gems.Value(), expected.cost);
    }
}

TEST_F(EnergyTest, AResetThatCannotBePaidChangesNothing) {
    m_energy.AddKeys(3);
    // One gem short of the first reset, which costs 10.
    m_gems.Set(9);
    EXPECT_FALSE(m_energy.CanAffordEnergyReset(m_gems));
    m_energy.PurchaseEnergyReset(m_gems);
    EXPECT_EQ(m_gems.Value(), 9);
    EXPECT_EQ(m_energy.KeysEarned(), 3);
    EXPECT_EQ(m_energy.PurchaseIndex(), 0);
}

TEST_F(EnergyTest, KeysStopAtTheMaximumAndAnnounceOnlyAChange) {
    int changes = 0;
    m_energy.KeysChanged.Add(this, [&] { ++changes; });
    m_energy.AddKeys(3);
    // 3 + 10 is cut to the maximum of 5. That still moves the count, so it is announced, while the
    // key added at the maximum below is not.
    m_energy.AddKeys(10);
    EXPECT_EQ(m_energy.KeysEarned(), 5);
    EXPECT_TRUE(m_energy.HasEarnedMaxKeys());
    m_energy.AddKeys(1);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(m_energy.CanEarnMoreKeys());
}

TEST_F(EnergyTest, TheServerTimesThePeriod) {
    m_energy.AddKeys(4);
    // Neither a negative end nor a reply without the energy entry starts a timer.
    Reply(R"({"energy": {"ts": -1}})");
    Reply(R"({"other": 1})");
    EXPECT_FALSE(m_energy.IsTimerActive());

    ReplyEndsIn(2);
    EXPECT_NEAR(m_energy.TimeRemaining(), 2, 1);
    int expired = 0;
    m_energy.EnergyTimerExpired.Add(this, [&] { ++expired; });
    RunFor(1);
    EXPECT_EQ(expired, 0);
    // Three seconds have now passed since a reply that gave two. The end is announced once and
    // takes the 4 keys with it.
    RunFor(2);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(m_energy.KeysEarned(), 0);
    EXPECT_FALSE(m_energy.IsTimerActive());

    m_energy.PurchaseEnergyReset(m_gems);
    ReplyEndsIn(100);
    // An end of 0 closes the running period at once, and the refill count goes back to 0 with it.
    Reply(R"({"energy": {"ts": 0}})");
    EXPECT_EQ(m_energy.PurchaseIndex(), 0);
    EXPECT_FALSE(m_energy.IsTimerActive());
}

TEST_F(EnergyTest, ExperienceCountsAfterTheFirstBattleUpToADailyLimit) {
    // Each call is one finished battle, which uses up a gain if one is allowed.
    const auto canGain = [&] {
        m_energy.FinishPVP(true);
        const bool can = m_energy.CanGainExp();
        if (can) {
            m_energy.GainExp(true);
        }
        return can;
    };
    // The first battle earns nothing, the next three use up the expGainLimit of 3, and the fifth
    // is refused.
    EXPECT_FALSE(canGain());
    EXPECT_TRUE(canGain());
    EXPECT_TRUE(canGain());
    EXPECT_TRUE(canGain());
    EXPECT_FALSE(canGain());

    // One minute before the daily reset at 4:30, so the next reset falls on the same day. Running
    // 61 seconds passes it, which frees the limit and moves the next reset to the following day.
    m_clock->Set(DateTime(2026, 3, 1, 4, 29).ToUnixSeconds());
    m_energy.CalculateNextExpResetTime(true);
    EXPECT_EQ(m_energy.NextExpResetTime(), DateTime(2026, 3, 1, 4, 30).Ticks());
    RunFor(61);
    EXPECT_TRUE(canGain());
    EXPECT_EQ(m_energy.NextExpResetTime(), DateTime(2026, 3, 2, 4, 30).Ticks());
}

TEST_F(EnergyTest, ThePeriodIsStored) {
    ReplyEndsIn(500);
    m_energy.AddKeys(2);
    m_energy.MarkBonusAsCollected();
    // The reset drops the 2 keys and the collected bonus, so the save must hold the 1 key added
    // afterwards and a refill count of 1.
    m_energy.PurchaseEnergyReset(m_gems);
    m_energy.AddKeys(1);
    ReplyEndsIn(500);
    SaveAndLoad(m_energy);
    EXPECT_EQ(m_energy.KeysEarned(), 1);
    EXPECT_EQ(m_energy.PurchaseIndex(), 1);
    EXPECT_TRUE(m_energy.IsTimerActive());
    EXPECT_FALSE(m_energy.HasCollectedBonus());
}

} // namespace
} // namespace vusk::game
