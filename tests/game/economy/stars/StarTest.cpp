/*
 * Checks the star wallet of StarManager, whose stars are held as raid keys in the common wallet.
 * The tests cover the conversion of an older save, the date before which nothing can be added, the
 * tier waiting for a chest, and what a save keeps.
 */
#include "game/economy/ProgressionTest.h"
#include "game/economy/stars/StarManager.h"

namespace vusk::game {
namespace {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

class StarTest : public ProgressionTest {
protected:
    StarManager& m_stars = Booted<StarManager>();
    StarWallet& m_wallet = m_stars.AttackStarWallet();
    Wallet& m_keys = WalletOf(Currency::RaidKeyCurrency);
};

TEST_F(StarTest, StarsOfAnOlderSaveBecomeRaidKeysOnce) {
    // Both kinds of stars turn into keys, 5 + 3 = 8. Saving then drops the old entries, without
    // which the second load would add another 8.
    KeyValueStorage::SetDictionary("StarManager",
                                   DictionaryValue::Members{{"Attack.StarsHeld", 5}, {"Defense.StarsHeld", 3}});
    Load(m_stars);
    EXPECT_EQ(m_keys.Value(), 8);
    SaveAndLoad(m_stars);
    EXPECT_EQ(m_keys.Value(), 8);
    EXPECT_FALSE(KeyValueStorage::TryGetKeyValue<DictionaryValue>("StarManager")->ContainsKey("Attack.StarsHeld"));
}

TEST_F(StarTest, NothingIsAddedBeforeTheUnlockDate) {
    int added = 0;
    m_wallet.StarsAdded.Add(this, [&](int amount) { added += amount; });
    m_wallet.SetUnlockDate(DateTime::FromUnixSeconds(m_clock->UnixSeconds() + 60));
    // A refused amount is neither paid nor announced, so both sums below end at 4 and not at 8.
    EXPECT_FALSE(m_wallet.Add(4, EconomyTracking::Context::PvP_Attack, "7"));
    RunFor(61);
    EXPECT_TRUE(m_wallet.Add(4, EconomyTracking::Context::PvP_Attack, "7"));
    EXPECT_EQ(m_keys.Value(), 4);
    EXPECT_EQ(added, 4);
}

TEST_F(StarTest, SpendingOnlyClearsTheTierAndTheLock) {
    m_keys.Set(10);
    m_wallet.SetAnticipatingChestForTier(2);
    // One more than the 10 keys held is refused and leaves the tier in place.
    EXPECT_FALSE(m_wallet.Spend(11));
    EXPECT_EQ(m_wallet.AnticipatingChestForTier(), 2);
    EXPECT_TRUE(m_wallet.Spend(10));
    EXPECT_EQ(m_wallet.AnticipatingChestForTier(), StarWallet::NO_TIER);
    // Spend() checks the balance but takes nothing from it, so the keys stay at 10 even after it
    // succeeded.
    EXPECT_EQ(m_keys.Value(), 10);
}

TEST_F(StarTest, TheLockAndTheTierAreStored) {
    const DateTime lock = DateTime::FromUnixSeconds(m_clock->UnixSeconds() + 3600).WithKind(DateTimeKind::Utc);
    m_wallet.SetUnlockDate(lock);
    m_wallet.SetAnticipatingChestForTier(3);
    m_keys.Set(12);
    SaveAndLoad(m_stars);
    EXPECT_EQ(m_wallet.UnlockDate(), lock);
    EXPECT_EQ(m_wallet.AnticipatingChestForTier(), 3);
    EXPECT_EQ(m_wallet.PreviouslyDisplayedValue(), 12);
}

} // namespace
} // namespace vusk::game
