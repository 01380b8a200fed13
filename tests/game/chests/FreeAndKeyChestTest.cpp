/*
 * Covers the two chests that come round by a timer: the free chest, drawn by weight after a
 * cool-down, and the ladder of chests bought with raid keys. Both fixtures write small tables,
 * load their manager from them and then move the clock or the wallet. What a chest gives is
 * checked as a count of pending rewards in the shared chest flow, not as paid currency. Saving and
 * loading the profile in the middle of a test stands for a restart.
 */
#include "game/app/time/TimeManager.h"
#include "game/chests/ChestTest.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/rewards/chests/RaidChestManager.h"

namespace vusk::game {
namespace {

class FreeChestTest : public ChestTest {
protected:
    FreeChestTest() {
        m_free = &m_managers.AddComponent<FreeChestManager>();
        // The weights 1, 0 and 3 make a golden chest three times as likely as a wooden one and
        // rule the middle row out.
        m_tables.m_tables["FreeChestDatabase"] = "- {chestId: wooden, weighting: 1}\n"
                                                 "- {chestId: nothing, weighting: 0}\n"
                                                 "- {chestId: golden, weighting: 3}\n";
        m_tables.m_tables["TimerValuesDatabase"] = "{freeChestCooldownTimeMinutes: 60}";
        m_free->LoadData(m_tables);
    }
    // The cached time is renewed before the frames run, so that they are judged by the moved
    // clock.
    void After(double seconds) {
        m_clock->Advance(seconds);
        TimeManager::Instance().CacheTime();
        Frames();
    }

    FreeChestManager* m_free = nullptr;
};

TEST_F(FreeChestTest, AChestIsPickedByWeightOnceTheCoolDownHasPassedEvenWhileClosed) {
    m_free->LoadProfile();
    EXPECT_EQ(m_free->SecondsRemaining(), 3600) << "a new player's first chest comes one cool-down after the start";
    After(3599);
    EXPECT_FALSE(m_free->IsChestReady());

    // The game is closed for a while; the wall clock decides.
    m_free->SaveProfile();
    // No frame runs while the clock moves. By now 3599 + 7200 seconds have passed, far more than
    // the 3600 needed, and the remaining time stops at 0 instead of going negative.
    m_clock->Advance(7200);
    TimeManager::Instance().CacheTime();
    m_free->LoadProfile();
    Frames();
    ASSERT_TRUE(m_free->IsChestReady());
    EXPECT_EQ(m_free->SecondsRemaining(), 0);

    std::map<std::string, int> picks;
    for (int pick = 0; pick < 400; ++pick) {
        ++picks[m_free->GenerateFreeChest()];
    }
    EXPECT_EQ(picks.count("nothing"), 0U);
    // About 300 golden and 100 wooden picks are expected. The check fails only from 134 wooden
    // picks on, which leaves room for chance.
    EXPECT_GT(picks["golden"], 2 * picks["wooden"]);
}

TEST_F(FreeChestTest, OpeningGivesTheReadyChestAndStartsAFullCoolDownThatIsStoredWithIt) {
    m_free->ForceNextFreeChest("golden");
    m_free->SetChestAvailable();
    m_free->OpenChest();
    EXPECT_FALSE(m_free->IsChestReady());
    EXPECT_EQ(m_free->SecondsRemaining(), 3600);
    EXPECT_EQ(m_flow->PendingRewardCount(), 1);

    // Both were written as the chest was given: a stop now neither loses the chest nor offers it again.
    m_free->LoadProfile();
    EXPECT_FALSE(m_free->IsChestReady());
    EXPECT_EQ(m_free->SecondsRemaining(), 3600);

    m_free->ForceNextFreeChest("nothing at all");
    EXPECT_FALSE(m_free->IsChestReady()) << "a chest that the table does not have is refused";
}

class KeyChestTest : public ChestTest {
protected:
    KeyChestTest() {
        // The third step of the ladder offers k1 again, so a chest id alone does not tell which
        // step was bought.
        Chests("- {chestId: k1, type: Wooden, rewardId: gems, purchaseCost: 5, costCurrencyType: RaidKeyCurrency}\n"
               "- {chestId: k2, type: Golden, rewardId: gems, purchaseCost: 10, costCurrencyType: RaidKeyCurrency}\n");
        m_keys = &m_managers.AddComponent<RaidChestManager>();
        m_tables.m_tables["PVPKeyChestDatabase"] =
            "- {keyChestLevel: '1', keyChestId: k1, keyChestCooldownMinutes: 0}\n"
            "- {keyChestLevel: '2', keyChestId: k2, keyChestCooldownMinutes: 10}\n"
            "- {keyChestLevel: '3', keyChestId: k1, keyChestCooldownMinutes: 30}\n";
        m_keys->LoadData(m_tables);
    }
    Wallet& Keys() { return m_profile->GetWallet(Currency::RaidKeyCurrency); }

    RaidChestManager* m_keys = nullptr;
};

TEST_F(KeyChestTest, TheLadderSendsTheCoolDownThatFollowsAndEndsInItsAllBoughtLook) {
    // Each purchase sends the cool-down of the next row: 10 minutes, then 30. After the last row
    // there is no next one, and its own 30 minutes are sent again.
    const int sent[] = {600, 1800, 1800};
    Keys().Set(100);
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(m_keys->GetNextChestDefinition()->KeyChestCooldownSeconds(), sent[step]) << step;
        // Buys directly, without the routine that asks the server, so the ladder can be climbed
        // within one frame.
        m_keys->_PurchaseChest(m_keys->CurrentChest());
    }
    EXPECT_TRUE(m_keys->HasPurchasedAllChests());
    EXPECT_EQ(Keys().Value(), 100 - 5 - 10 - 5);
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 0) << "paid only when the player collects";
    EXPECT_EQ(m_flow->PendingRewardCount(), 3) << "neighbouring rows of one chest keep each its own opening";
    EXPECT_EQ(m_keys->GetCurrentChestDefinition()->KeyChestId(), "k1");
}

TEST_F(KeyChestTest, WithoutTheServerNothingIsBoughtAndANewTournamentStartsAgain) {
    Keys().Set(100);
    m_keys->StartRoutine(m_keys->PurchaseChestRoutine(m_keys->CurrentChest()));
    Frames();
    EXPECT_EQ(m_keys->ChestIndex(), 0);
    EXPECT_EQ(Keys().Value(), 100);

    m_keys->SetChestIndex(2);
    // A time far ahead of the clock keeps the timer running, so that its stop below can be seen.
    m_keys->SetTimestamp(1e12);
    EXPECT_TRUE(m_keys->IsTimerActive());
    // The stored progress belongs to event 7, which is not the running one, so the check drops
    // both the index and the timer.
    Vorlan::KeyValueStorage::SetDictionary(RaidChestManager::PROFILE_KEY, {{"EventId", 7}, {"ChestIndex", 2}});
    m_keys->LoadProfile();
    m_keys->CheckForEventChange();
    EXPECT_EQ(m_keys->ChestIndex(), 0) << "the tournament is over";
    EXPECT_FALSE(m_keys->IsTimerActive());

    // With no rows the ladder counts as bought to its end, and callers must expect a null current
    // chest.
    m_keys->UseTable(PVPKeyChestDatabase());
    EXPECT_TRUE(m_keys->HasPurchasedAllChests());
    EXPECT_EQ(m_keys->CurrentChest(), nullptr);
}

} // namespace
} // namespace vusk::game
