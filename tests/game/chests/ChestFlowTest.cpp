/*
 * Follows chest rewards from the making of a chest to the payment, mostly without any screen.
 * Making a chest hands out an empty one, preparing it rolls its contents and records them as owed,
 * and collecting pays them and takes them off the record. The record is stored as well, so loading
 * the profile can pay what an earlier run left open. Further tests cover the purchase counter, the
 * consistency checks on the content tables and the one-line summary of a chest. Balances are
 * compared with exact sums, so a payment that is missing or doubled shows up as a wrong number.
 */
#include "game/app/time/TimeManager.h"
#include "game/chests/ChestTest.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/views/CollectionRarityPopulator.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"

namespace vusk::game {
namespace {

using Context = EconomyTracking::Context;

class ChestManagerTest : public ChestTest {};

TEST_F(ChestManagerTest, ARowsChestIsHandedOutEmptyUnlessItIsStillBeingOpened) {
    const auto chest = m_chests->MakeChest("wooden");
    ASSERT_TRUE(chest);
    // Preparing is what fills the chest and makes its reward owed; until then a made chest has no
    // contents.
    m_flow->PrepareChest(*chest, nullptr, Context::Debug);
    ASSERT_EQ(chest->Contents().size(), 1U);

    // The key cell asks for its row's chest every frame; the chest on the screen must keep what it shows.
    const auto again = m_chests->MakeChest("wooden");
    EXPECT_NE(again, chest);
    EXPECT_TRUE(again->Contents().empty());
    EXPECT_EQ(chest->Contents().size(), 1U);
    EXPECT_EQ(m_flow->PendingRewardCount(), 1);

    m_flow->CollectChestRewards(*chest);
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 3);
    // Once collected, nothing of this row is being opened any more, so no further chest object is
    // needed.
    EXPECT_EQ(m_chests->MakeChest("wooden"), again) << "an idle chest is handed out again, emptied";
    EXPECT_EQ(m_chests->MakeChest("nothing"), nullptr);
}

TEST_F(ChestManagerTest, TheStripFlagAndTheTournamentTiers) {
    // The tier rows are deliberately out of order, 10 before 1 before 5, so the lookup cannot
    // depend on the order of the table.
    Chests("- {chestId: t1, type: EventTier1, rewardId: gems}\n- {chestId: t5, type: EventTier5, rewardId: gems}\n"
           "- {chestId: t10, type: EventTier3, rewardId: gems}\n- {chestId: t1_reward, type: Wooden, rewardId: gems}\n",
           "- {leaderboardTier: '10', eventChest: t10}\n- {leaderboardTier: '1', eventChest: t1}\n"
           "- {leaderboardTier: '5', eventChest: t5}\n");
    // With the flag set, the ending "_reward" is taken off before the lookup; without it the ID is
    // used as it stands. Both rows exist, so the two results can be told apart.
    EXPECT_EQ(m_chests->MakeChest("t1_reward", true)->Definition()->ID(), "t1");
    EXPECT_EQ(m_chests->MakeChest("t1_reward", false)->Definition()->ID(), "t1_reward");
    EXPECT_EQ(m_chests->GetChestForLeaderboardTier(0), nullptr);
    EXPECT_EQ(m_chests->GetChestForLeaderboardTier(5)->Definition()->ID(), "t5");
    // A position gets the highest tier that is not above it: 9 lies between 5 and 10 and gets t5,
    // 50 lies past the last tier and gets t10, and 0 lies below the first and gets no chest.
    EXPECT_EQ(m_chests->GetChestForLeaderboardTier(9)->Definition()->ID(), "t5");
    EXPECT_EQ(m_chests->GetChestForLeaderboardTier(50)->Definition()->ID(), "t10");
}

class ChestRewardFlowTest : public ChestTest {
protected:
    /// What a restart would read: the stored list, loaded and paid.
    void Restart() {
        // The same manager object is loaded again, so loading has to replace the records in
        // memory. If it added the stored ones to them, the same debt would be paid twice. The
        // payment happens in the second step, after the list has been read.
        m_flow->LoadProfile();
        m_flow->PostLoadProfile();
    }
    int StoredRecords() const {
        const auto stored = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(ChestRewardManager::PROFILE_KEY);
        // A list that was never stored counts as empty.
        return stored ? stored->Count() : 0;
    }
};

TEST_F(ChestRewardFlowTest, APreparedChestIsStoredAtOnceAndPaysOncePerPreparation) {
    const auto chest = m_chests->MakeChest("wooden");
    m_flow->PrepareChest(*chest, nullptr, Context::Free_Chest);
    // The second preparation raises the count of the existing record instead of adding one, so two
    // preparations still make a single stored entry.
    m_flow->PrepareChest(*chest, nullptr, Context::Free_Chest);
    ASSERT_EQ(chest->Contents().size(), 1U) << "a chest whose content is owed is not rolled again";
    // The content carries the identifier of its record, which is how a chest is matched with what
    // is owed for it.
    const int id = chest->Contents()[0].Content->ChestRewardIdentifier();
    EXPECT_EQ(m_flow->FindPendingReward(id)->Count, 2);
    EXPECT_EQ(StoredRecords(), 1);

    m_flow->CollectChestRewards(*chest);
    m_flow->CollectChestRewards(*chest);
    // Two preparations at 3 gems allow two payments, 6 in all. This third call finds nothing owed
    // and must pay nothing.
    m_flow->CollectChestRewards(*chest);
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 6);
    EXPECT_EQ(m_flow->PendingRewardCount(), 0);
}

TEST_F(ChestRewardFlowTest, WhatWasOwedAtAStopIsPaidAtTheNextStartAndThenForgotten) {
    m_flow->PrepareChest(*m_chests->MakeChest("wooden"), nullptr, Context::Free_Chest);
    m_flow->PrepareChest(*m_chests->MakeChest("golden"), nullptr, Context::Free_Chest);
    Restart();
    // Each of the two chests owes 3 gems, and the start pays both without either having been
    // opened.
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 6);
    EXPECT_EQ(m_flow->PendingRewardCount(), 0);

    // The save that the load queued writes the list without them, so a second start pays nothing.
    m_flow->SaveProfile();
    Restart();
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 6);
}

TEST_F(ChestRewardFlowTest, AChestThatIsNotSaveableIsNeverRecorded) {
    const auto chest = m_chests->MakeChest("wooden");
    // Has to be set before the chest is prepared, because preparing is the step that would record
    // it.
    chest->SetIsSaveable(false);
    m_flow->PrepareChest(*chest, nullptr, Context::IAP);
    EXPECT_EQ(m_flow->PendingRewardCount(), 0);
    m_flow->CollectChestRewards(*chest);
    // Collecting pays from the chest itself here, since there is no record to pay from.
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 3);

    m_flow->SaveProfile();
    Restart();
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 3) << "no restart pays it again";
}

TEST_F(ChestRewardFlowTest, ReadyMadeContentsEachOweTheirOwn) {
    // The two chests share type, mode and context and differ in ID and contents. Amounts of 1 and
    // 10 make the total of 11 possible only if each was recorded and paid once; had they been
    // merged into one record, the sum would differ.
    FakeChest first(Gems(1), Context::Inbox, ChestType::GiftBox, "a", ChestMode::Inbox);
    FakeChest second(Gems(10), Context::Inbox, ChestType::GiftBox, "b", ChestMode::Inbox);
    m_flow->PrepareChest(first, nullptr, Context::Inbox);
    m_flow->PrepareChest(second, nullptr, Context::Inbox);
    EXPECT_EQ(m_flow->PendingRewardCount(), 2);
    Restart();
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 11);
}

TEST_F(ChestRewardFlowTest, ARecordWithoutContentsIsReportedAndTheOthersArePaid) {
    // The middle record names no contents. It must not stop the loop over the list: the first and
    // the last still pay 2 + 5 = 7.
    Vorlan::KeyValueStorage::SetList(
        ChestRewardManager::PROFILE_KEY,
        std::vector<Vorlan::Value>{R"({"Contents":{"PremiumCurrency":2},"Context":23,"Count":1})",
                                   R"({"Context":23,"Count":2})",
                                   R"({"Contents":{"PremiumCurrency":5},"Context":23,"Count":1})"});
    Restart();
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 7);
    // Taken after the restart, since paying the stored list is what logs them.
    const auto errors = TakeErrors();
    EXPECT_EQ(std::ranges::count_if(errors, [](const std::string& e) { return e.find("MissingRewards") != e.npos; }),
              2);
}

class ChestCapTest : public ChestTest {};

TEST_F(ChestCapTest, TheCounterBelongsToADayAndAMonthButNotAYear) {
    ChestCapManager& cap = m_managers.AddComponent<ChestCapManager>();
    const DateTime june14 = DateTime(2026, 6, 14);
    cap.ResetChestCounter(june14);
    cap.IncrementCounter();
    cap.IncrementCounter();
    struct Case {
        DateTime now;
        int count;
    };
    // Day and month are compared, the year is not. Late on the same day the count of 2 stays, and
    // so it does on the same date a year later; the next day and the same day of the next month
    // both bring it to 0.
    const Case cases[] = {{DateTime(2026, 6, 14, 23, 59, 0), 2},
                          {DateTime(2027, 6, 14), 2},
                          {DateTime(2026, 6, 15), 0},
                          {DateTime(2026, 7, 14), 0}};
    for (const Case& c : cases) {
        // Every case starts again from a count of 2 on June 14, because an earlier case may have
        // cleared the counter.
        cap.ResetChestCounter(june14);
        cap.IncrementCounter();
        cap.IncrementCounter();
        m_clock->Set(c.now.ToUnixSeconds());
        // The clock is moved first and cached afterwards, so the check below runs with the time of
        // this case.
        TimeManager::Instance().CacheTime();
        cap.ResetChestCounterIfNewDay();
        EXPECT_EQ(cap.ChestsPurchased(), c.count) << c.now.ToString();
    }
    EXPECT_FALSE(cap.IsCapEnabled());
    // No chests remaining does not mean that a cap was reached, as the cap is off here. The two
    // values have to be read together.
    EXPECT_EQ(cap.ChestsRemaining(), 0);

    // The stored entry holds a day and a month but no number of chests, and loading has to cope
    // with that and report none.
    Vorlan::KeyValueStorage::SetDictionary(ChestCapManager::PROFILE_KEY, {{"day", 3}, {"month", 4}});
    cap.LoadProfile();
    EXPECT_EQ(cap.ChestsPurchased(), 0);
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

template <class Table>
Table Read(std::string_view yaml) {
    // Works for any table type that can be default-constructed and offers ReadRows, so all five
    // kinds of table go through the same parsing as their content.
    Table table;
    table.ReadRows("test", engine::ContentValue::Parse(std::string(yaml), "test"));
    return table;
}

class ChestContentTest : public ChestTest {};

TEST_F(ChestContentTest, TheChecksRefuseTablesThatWouldPayQuietlyWrong) {
    const auto rewards = Read<RewardDatabase>("- {rewardId: tiny, softCurrency: {min: 1, max: 5}}\n"
                                              "- {rewardId: held, premiumCurrency: {min: 1, max: 1}}\n"
                                              "- {rewardId: proud, prestigeCurrency: {min: 1, max: 1}}\n");
    const auto chests = Read<ChestDatabase>("- {chestId: a, type: Wooden, rewardId: held, chestMode: AuditRaid}\n"
                                            "- {chestId: b, type: Golden, rewardId: proud, chestMode: Key}\n");
    const auto free = Read<FreeChestDatabase>("- {chestId: a, weighting: 1}\n");
    const auto keys =
        Read<PVPKeyChestDatabase>("- {keyChestLevel: '1', keyChestId: a}\n- {keyChestLevel: '2', keyChestId: b}\n");
    const auto tiers = Read<PVPChestDatabase>("- {leaderboardTier: '1', eventChest: b}\n");
    // The unchanged tables have to pass first. Only then can a refusal below be put down to the
    // one table that the case replaces.
    EXPECT_NO_THROW(ChestManager::CheckTables(rewards, chests, free, keys, tiers));

    struct Case {
        const char* name;
        // A case fills in just the table it changes; one left empty is taken from the valid set
        // above.
        std::string rewards, chests, keys;
    };
    // In turn: the first reward row pays premium currency, where the valid table has a little soft
    // currency; a chest in AuditRaid mode leads to a reward with prestige, which the valid set
    // allows for a Key chest; a chest names a reward that no row defines; and levels 1 and 2 both
    // give chest a.
    const Case cases[] = {
        {"a generous fallback",
         "- {rewardId: big, premiumCurrency: {min: 1, max: 1}}\n- {rewardId: held}\n- {rewardId: proud}\n", "", ""},
        {"an audit chest with prestige", "",
         "- {chestId: a, type: Wooden, rewardId: proud, chestMode: AuditRaid}\n- {chestId: b, type: Golden, rewardId: "
         "proud}\n",
         ""},
        {"an unknown reward", "",
         "- {chestId: a, type: Wooden, rewardId: gone}\n- {chestId: b, type: Golden, rewardId: held}\n", ""},
        {"one chest on two neighbouring steps", "", "",
         "- {keyChestLevel: '1', keyChestId: a}\n- {keyChestLevel: '2', keyChestId: a}\n"},
    };
    for (const Case& c : cases) {
        const auto r = c.rewards.empty() ? rewards : Read<RewardDatabase>(c.rewards);
        const auto ch = c.chests.empty() ? chests : Read<ChestDatabase>(c.chests);
        const auto k = c.keys.empty() ? keys : Read<PVPKeyChestDatabase>(c.keys);
        EXPECT_THROW(ChestManager::CheckTables(r, ch, free, k, tiers), std::runtime_error) << c.name;
    }
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

class HeadlineTest : public ChestTest {};

TEST_F(HeadlineTest, ACellSumsAChestUpByItsFirstHeadline) {
    // Most rewards hold more than one thing, so the results show which comes first: premium
    // currency before raid keys, raid keys before monsters, and traps before spell cards, even
    // with more cards than traps. Soft and prestige currency together have a type of their own.
    Rewards(
        "- {rewardId: fallback}\n"
        "- {rewardId: gems, premiumCurrency: {min: 50, max: 50}, raidKeys: {min: 3, max: 3}}\n"
        "- {rewardId: keys, raidKeys: {min: 3, max: 3}, monsters: {common: {chance: 1, min: 1, max: 1}}}\n"
        "- {rewardId: riches, softCurrencyMinutes: {min: 1, max: 2}, prestigeCurrency: {min: 2, max: 2}}\n"
        "- {rewardId: rare, traps: {rare: {chance: 1, min: 1, max: 1}}, spellCards: {rare: {chance: 1, min: 2, max: 2},"
        " common: {chance: 1, min: 5, max: 5}}}\n");
    auto& cell = m_managers.AddComponent<CollectionRarityPopulator>();
    struct Case {
        const char* reward;
        CollectableType type;
        // Stays None for currencies; only a collectable has a rarity to show.
        Rarity rarity;
        bool collectable;
    };
    const Case cases[] = {
        {"gems", CollectableType::PremiumCurrency, Rarity::None, false},
        {"keys", CollectableType::RaidKeyCurrency, Rarity::None, false},
        {"riches", CollectableType::SoftAndPrestigeCurrency, Rarity::None, false},
        {"rare", CollectableType::Trap, Rarity::Rare, true},
    };
    for (const Case& c : cases) {
        // One cell serves all cases, so each call has to replace the type set before. The
        // definition is a temporary that is gone after this statement, and the cell is still asked
        // for its results afterwards.
        cell.Populate(ChestDefinition("c", ChestType::Wooden, ChestMode::Inbox, c.reward));
        EXPECT_EQ(cell.PopulatedType(), c.type) << c.reward;
        EXPECT_EQ(cell.PopulatedRarity(), c.rarity) << c.reward;
        EXPECT_EQ(cell.IsCollectable(), c.collectable) << c.reward;
    }
}

} // namespace
} // namespace vusk::game
