#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/ProgressionTest.h"

namespace vusk::game {
namespace {

/// The real roster and the progression's managers, with the profile's wallets.
class CharacterManagerBootTest : public ProgressionTest {
protected:
    CharacterManagerBootTest() {
        Boot();
        engine::Instantiate(engine::LoadTemplate("managers/CharacterManager"), &m_managers);
        ResourceDataLoader loader;
        m_characters = &Get<CharacterManager>();
        m_characters->LoadData(loader);
    }

    /// An owned monster that has just fallen.
    Defender& Fallen(std::string_view id = "common_bat") {
        Defender& defender = *m_characters->GetDefenderByStringId(id);
        defender.Unlock();
        defender.Adopt();
        defender.Kill();
        return defender;
    }

    CharacterManager* m_characters = nullptr;
};

TEST_F(CharacterManagerBootTest, TheFirstLocationMakesItsMonstersAvailable) {
    m_characters->UnlockStartingDefenders(0);
    EXPECT_EQ(m_characters->UnlockedDefendersCount(), m_characters->CountUnlockedAt("L000"));
    EXPECT_TRUE(m_characters->GetDefenderByStringId("nuf_common_slime")->IsUnlocked());
    EXPECT_FALSE(m_characters->GetDefenderByStringId("rare_troll")->IsUnlocked());
    m_characters->UnlockStartingDefenders(99);
    EXPECT_EQ(m_characters->UnlockedDefendersCount(), m_characters->CountUnlockedAt("L000"));
}

TEST_F(CharacterManagerBootTest, AFallenMonsterRevivesWithTheClockButNotWithTimeAway) {
    Defender& bat = Fallen();
    const int wait = bat.DetermineTimeToRevive();
    ASSERT_GT(wait, 0);
    m_characters->AddTime(wait + 60);
    EXPECT_FALSE(bat.IsAlive());
    RunFor(wait * 0.5);
    m_characters->UpdateTime(STEP);
    EXPECT_FALSE(bat.IsAlive());
    RunFor(wait * 0.5 + 1);
    m_characters->UpdateTime(STEP);
    EXPECT_EQ(bat.Health(), bat.MaxHealth());
}

TEST_F(CharacterManagerBootTest, APaidReviveSpendsGems) {
    Defender& bat = Fallen("epic_dragon");
    const int cost = bat.DetermineCostToReviveNow();
    ASSERT_GT(cost, 0);
    WalletOf(Currency::PremiumCurrency).Add(cost + 5, EconomyTracking::Context::Missions);

    m_characters->ReviveDefender(bat, "test");
    EXPECT_TRUE(bat.IsAlive());
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 5);
}

TEST_F(CharacterManagerBootTest, APlayerWhoCannotPayForARevivalKeepsWaiting) {
    Defender& bat = Fallen("epic_dragon");
    m_characters->ReviveDefender(bat, "test");
    EXPECT_FALSE(bat.IsAlive());
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 0);
}

} // namespace
} // namespace vusk::game
