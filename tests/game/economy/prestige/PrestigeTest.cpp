/*
 * Checks the sums behind a prestige and what it leaves of a run. The fixture boots PrestigeManager
 * with a table of one row, and the tests set the wallets directly, ask for the reward or carry out
 * the prestige, and read the wallets again.
 */
#include "game/economy/ProgressionTest.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

class PrestigeTest : public ProgressionTest {
protected:
    PrestigeManager& m_prestige =
        Booted<PrestigeManager>({{"data/economy/PrestigeDatabase.yaml",
                                  "- {multiplierPerRoom: 2, multiplierPerStar: 3, baseMultiplier: 1.5}"}});
};

TEST_F(PrestigeTest, TheCountsGrowWithTheirCube) {
    EXPECT_EQ(m_prestige.CalculateAmount(0, 2), 0);
    // The count enters as count * count * (count + 1) / 2, which gives 1, 6 and 18. This is
    // multiplied by the second argument and the baseMultiplier of 1.5, so a count of 3 gives 18 *
    // 2 * 1.5 = 54.
    EXPECT_EQ(m_prestige.CalculateAmount(1, 2), 1 * 2 * 1.5);
    EXPECT_EQ(m_prestige.CalculateAmount(2, 2), 6 * 2 * 1.5);
    EXPECT_EQ(m_prestige.CalculateAmount(3, 2), 18 * 2 * 1.5);
}

TEST_F(PrestigeTest, WhatTheRunGatheredIsPaidWithoutItsFraction) {
    WalletOf(Currency::PreTranscendCurrency).Set(40.5);
    const auto reward = m_prestige.GetCurrentPrestigeReward();
    EXPECT_EQ(reward.Total, 40);
    EXPECT_EQ(reward.Upgrades, 40.5);
    // The total is rounded down to 40, and the bonus takes up the difference, so the parts still
    // add up to the total.
    EXPECT_EQ(reward.SpellBonus, -0.5);
    EXPECT_EQ(reward.Audits + reward.Raids, 0);

    WalletOf(Currency::PreTranscendCurrency).Set(7);
    EXPECT_EQ(m_prestige.GetCurrentPrestigeReward().SpellBonus, 0);
}

TEST_F(PrestigeTest, APrestigePaysOnceResetsTheRunAndKeepsTheRest) {
    WalletOf(Currency::PreTranscendCurrency).Set(25);
    WalletOf(Currency::SoftCurrency).Set(1e9);
    WalletOf(Currency::PrestigeCurrency).Set(3);
    WalletOf(Currency::PremiumCurrency).Set(50);
    WalletOf(Currency::RaidKeyCurrency).Set(6);

    std::vector<std::string> passes;
    // The view subscribes first but must be called last: the data pass is over before the visual
    // pass starts, and within a pass the handlers run in the order they were added.
    m_prestige.OnPrestigeVisualPass.Add(this, [&] { passes.push_back("view"); });
    m_prestige.OnPrestigeDataPass.Add(this, [&] { passes.push_back("rooms"); });
    m_prestige.OnPrestigeDataPass.Add(this, [&] { passes.push_back("raids"); });

    EXPECT_EQ(m_prestige.Prestige().Total, 25);
    EXPECT_THAT(passes, ElementsAre("rooms", "raids", "view"));
    // The 25 gathered are added to the 3 already held.
    EXPECT_EQ(WalletOf(Currency::PrestigeCurrency).Value(), 28);
    EXPECT_EQ(WalletOf(Currency::SoftCurrency).Value(), 1);
    EXPECT_EQ(WalletOf(Currency::PreTranscendCurrency).Value(), 0);
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 50);
    EXPECT_EQ(WalletOf(Currency::RaidKeyCurrency).Value(), 6);

    // The first prestige emptied the gathered currency, so a second one straight after it has
    // nothing to pay.
    EXPECT_EQ(m_prestige.Prestige().Total, 0);
    EXPECT_EQ(WalletOf(Currency::PrestigeCurrency).Value(), 28);
}

} // namespace
} // namespace vusk::game
