/*
 * Runs the daily store without a server: replies are built by hand as JSON, and fake collections
 * stand in for the game's monsters, traps and spells. The fixture boots on a fixed Monday, then
 * gives the store its collections, its table, its stored state and a first tick, in that order.
 * After that a reply draws offers at once, and the tests compare slots, seed, purchase counts and
 * wallet. Two tests end in a save and a load, to show which parts of that state outlive a restart
 * and which wait for the first tick.
 */
#include "game/analytics/EconomyTracking.h"
#include "game/collectables/ICollectableManager.h"
#include "game/economy/ProgressionTest.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

/// A collectable with only what the daily store asks of one.
struct FakeCollectable final : ICollectable {
    // The enum is written game::Rarity inside this struct because the method Rarity() hides its
    // plain name here.
    FakeCollectable(std::string id, game::Rarity rarity) : id(std::move(id)), rarity(rarity) {}

    std::string Id() const override { return id; }
    bool IsUnlocked() const override { return unlocked; }
    bool IsOwned() const override { return owned; }
    bool IsLimitedEdition() const override { return limited; }
    game::Rarity Rarity() const override { return rarity; }
    bool IsLevelMaxed() const override { return maxed; }
    int Duplicates() const override { return duplicates; }
    // A first purchase ends here and later ones in AddDuplicates, so a test can tell from owned
    // and duplicates which way a sale went.
    void Adopt() override { owned = true; }
    void AddDuplicates(int quantity) override { duplicates += quantity; }

    std::string id;
    game::Rarity rarity;
    // With these defaults a new fake can be drawn for a slot; a test flips a single flag to rule
    // it out.
    bool unlocked = true;
    bool owned = false;
    bool limited = false;
    bool maxed = false;
    int duplicates = 0;
};

// Keeps its items under their concrete type, so a test can change flags on the very objects the
// store sees through the interface.
struct FakeCollection final : ICollectableManager {
    std::vector<std::shared_ptr<ICollectable>> Collectables() const override { return {items.begin(), items.end()}; }
    // A null result stands for an id that is no longer known; the last test relies on it to make a
    // stored offer come back without its collectable.
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override {
        for (const auto& item : items) {
            if (item->id == id) {
                return item;
            }
        }
        return nullptr;
    }
    // The returned reference stays valid when more items are added, since the vector moves only
    // the shared pointers and not the objects.
    FakeCollectable& Add(std::string id, Rarity rarity) {
        return *items.emplace_back(std::make_shared<FakeCollectable>(std::move(id), rarity));
    }

    std::vector<std::shared_ptr<FakeCollectable>> items;
};

// A store that is ready to answer a reply, with three fake collections and a count of the draws it
// announced.
class FomoStoreTest : public ProgressionTest {
protected:
    FomoStoreTest() {
        // Noon leaves exactly 12 hours until midnight, which the check of the remaining time
        // counts on. It is set before Boot, so the managers start on that Monday.
        m_clock->Set(DateTime(2026, 12, 28, 12).ToUnixSeconds()); // a Monday
        Boot();
        engine::Instantiate(engine::LoadTemplate("managers/FomoStoreManager"), &m_managers);
        Store().Initialise();
        // Monsters only on Mondays, with a slot of each rarity.
        for (int i = 0; i < 6; ++i) {
            m_monsters.Add("common_" + std::to_string(i), Rarity::Common);
            m_monsters.Add("rare_" + std::to_string(i), Rarity::Rare);
            m_monsters.Add("epic_" + std::to_string(i), Rarity::Epic);
        }
        m_traps.Add("trap_common", Rarity::Common);
        m_spells.Add("spell_epic", Rarity::Epic);
        Store().UseCollectableManager(FomoOfferType::Character, &m_monsters);
        Store().UseCollectableManager(FomoOfferType::Trap, &m_traps);
        Store().UseCollectableManager(FomoOfferType::SpellCard, &m_spells);
        UseMonday("true", "true", "true");
        Load(Store());
        // The first tick makes the store act on replies. Without it a reply would be held back, as
        // the test of the booting game shows.
        Store().UpdateTime(0);
        // Subscribed last, so the count covers only the draws that a test itself causes.
        Store().NewOffersGenerated.Add(this, [this] { ++m_generated; });
    }

    FomoStoreManager& Store() { return Get<FomoStoreManager>(); }

    /// Monday's row with these monster slots and nothing of the other kinds; the other days sell nothing.
    void UseMonday(std::string common, std::string rare, std::string epic, std::string trapCommon = "false") {
        // Each call makes a fresh table, so nothing of an earlier Monday row is left. The cells
        // are quoted to stay texts, because a cell may hold 'true', 'false' or the id of one
        // collectable.
        auto table = std::make_shared<FomoCycleDatabase>();
        table->ReadRows("FomoCycleDatabase",
                        engine::ContentValue::Parse("- {id: monday, monsterCommon: '" + common + "', monsterRare: '" +
                                                        rare + "', monsterEpic: '" + epic + "', trapCommon: '" +
                                                        trapCommon + "'}",
                                                    "test"));
        FomoValues values;
        // These are the prices of a first purchase; the nth purchase of a slot costs n times as
        // much, so a common goes 10, 20, 30. The common duplicate limit of 5 is also the stock
        // that the price test expects.
        values.m_keyFomoCostCommon = 10;
        values.m_keyFomoCostRare = 25;
        values.m_keyFomoCostEpic = 60;
        values.m_keyFomoMaxDupsCommon = 5;
        Store().UseTables(table, values);
    }

    // Wraps the two numbers the way the store looks for them, under store and then offers. The end
    // is in Unix seconds; many tests pass 1, long past, and still get their offers.
    void Reply(std::int64_t seed, std::int64_t ends) {
        Store().ProcessStoreResponse(JsonObject{
            {"store", JsonValue(JsonObject{
                          {"offers", JsonValue(JsonObject{{"seed", JsonValue(seed)}, {"ts", JsonValue(ends)}})}})}});
    }

    // The order is that of the slots, common, rare, epic, and a slot that offers nothing gives an
    // empty string.
    std::vector<std::string> OfferIds() {
        std::vector<std::string> ids;
        for (const FomoOffer& offer : Store().Offers()) {
            ids.push_back(offer.Id);
        }
        return ids;
    }

    // The store is handed plain pointers to these collections, so they must live for as long as it
    // uses them.
    FakeCollection m_monsters;
    FakeCollection m_traps;
    FakeCollection m_spells;
    int m_generated = 0;
};

TEST_F(FomoStoreTest, ASeedMakesOneOfferPerRarityAndTheSameSeedIsIgnored) {
    const std::int64_t ends = DateTime(2026, 12, 29).ToUnixSeconds();
    Reply(77, ends);
    const std::vector<std::string> first = OfferIds();
    ASSERT_EQ(first.size(), 3U);
    // Looking for the prefix at position 0 only makes this a test of how the id starts.
    EXPECT_EQ(first[0].rfind("common_", 0), 0U);
    EXPECT_EQ(first[1].rfind("rare_", 0), 0U);
    EXPECT_EQ(first[2].rfind("epic_", 0), 0U);
    EXPECT_EQ(Store().Seed(), 77);
    EXPECT_EQ(Store().ResetTimestamp(), ends);
    EXPECT_DOUBLE_EQ(Store().TimeRemaining(), 12 * 3600);
    EXPECT_FALSE(Store().HasSeenNewOffers());
    EXPECT_EQ(m_generated, 1);

    Store().MarkNewOffersAsSeen();
    WalletOf(Currency::RaidKeyCurrency).Set(100);
    // Offers() gives read-only access, while a purchase has to raise the count in the slot itself,
    // hence the cast. A copy of the offer would leave the store's own count at 0.
    FomoOffer& common = const_cast<FomoOffer&>(Store().Offers()[0]);
    // Bought before the seed is repeated, so that a wrongly repeated draw would show as a count
    // back at 0.
    ASSERT_TRUE(Store().PurchaseOffer(common, nullptr));
    // The same seed with another end time changes nothing, not even the purchases.
    Reply(77, ends + 999);
    EXPECT_EQ(m_generated, 1);
    EXPECT_EQ(Store().Offers()[0].PurchaseCount, 1);
    EXPECT_EQ(Store().ResetTimestamp(), ends);
    EXPECT_TRUE(Store().HasSeenNewOffers());

    // A new seed starts the counts over and shows the badge again.
    Reply(78, ends + 86400);
    EXPECT_EQ(m_generated, 2);
    EXPECT_EQ(Store().Offers()[0].PurchaseCount, 0);
    EXPECT_FALSE(Store().HasSeenNewOffers());
    // Yesterday's common offer is passed over while there are others.
    EXPECT_NE(Store().Offers()[0].Id, first[0]);
}

TEST_F(FomoStoreTest, SeedsThatShareTheirLowHalfDrawTheSameOffers) {
    // Both seeds end in the same 32 bits, 0x00000042, and differ only above them, 0x1234 against
    // 0x9876.
    Reply(0x1234'0000'0042LL, 1);
    const std::vector<std::string> first = OfferIds();
    // A fresh store, so that yesterday's offers do not steer the second draw.
    Store().Initialise();
    Reply(0x9876'0000'0042LL, 1);
    EXPECT_EQ(OfferIds(), first);
    // A reply without a seed or without offers changes nothing.
    Store().ProcessStoreResponse(JsonObject{{"store", JsonValue(JsonObject{})}});
    Store().ProcessStoreResponse(JsonObject{});
    EXPECT_EQ(OfferIds(), first);
}

TEST_F(FomoStoreTest, PricesRiseWithEachPurchaseAndAShortWalletBuysNothing) {
    Reply(5, 1);
    Wallet& keys = WalletOf(Currency::RaidKeyCurrency);
    // 60 keys pay for the first two purchases, 10 + 20, and leave 30, just the price of the third.
    keys.Set(60);
    FomoOffer& common = const_cast<FomoOffer&>(Store().Offers()[0]);
    auto& bought = static_cast<FakeCollectable&>(*common.Collectable);
    int purchased = 0;
    Store().ItemPurchased.Add(this, [&purchased] { ++purchased; });
    EXPECT_EQ(Store().GetPriceForOffer(common), 10);
    ASSERT_TRUE(Store().PurchaseOffer(common, nullptr));
    EXPECT_TRUE(bought.owned) << "the first one is adopted";
    EXPECT_EQ(EconomyTracking::GetContextString(EconomyTracking::Context::FOMO), "FOMO_" + bought.id)
        << "the keys' spend is reported under what they bought";
    EXPECT_EQ(Store().GetPriceForOffer(common), 20);
    ASSERT_TRUE(Store().PurchaseOffer(common, nullptr));
    EXPECT_EQ(bought.duplicates, 1) << "the second one is a duplicate";
    EXPECT_EQ(Store().GetPriceForOffer(common), 30);
    EXPECT_DOUBLE_EQ(keys.Value(), 30);
    // One key short of the price of 30. The refusal must leave count, wallet and the purchase
    // event as they were.
    keys.Set(29);
    EXPECT_FALSE(Store().PurchaseOffer(common, nullptr));
    EXPECT_EQ(common.PurchaseCount, 2);
    EXPECT_DOUBLE_EQ(keys.Value(), 29);
    EXPECT_EQ(purchased, 2);
    EXPECT_EQ(Store().GetMaxStockForOffer(common), 5);

    // An override sells its own collectable at the slot's price.
    FakeCollectable featured("featured", Rarity::Common);
    LimitedTimeOfferFactory::FomoRewardOverride swap;
    swap.Collectable = std::shared_ptr<ICollectable>(&featured, [](ICollectable*) {});
    // The refused attempt did not raise the price, so 30 keys are enough and the wallet ends at 0.
    // The monster in the slot gets no second duplicate, because the override took its place.
    keys.Set(30);
    ASSERT_TRUE(Store().PurchaseOffer(common, &swap));
    EXPECT_TRUE(featured.owned);
    EXPECT_EQ(bought.duplicates, 1);
    EXPECT_DOUBLE_EQ(keys.Value(), 0);
}

TEST_F(FomoStoreTest, SlotTextsChooseWhatASlotMayOffer) {
    struct Case {
        const char* name;
        std::string common, rare, epic, trapCommon;
        // Changes the case's own copies of the monsters before the draw.
        std::function<void(FakeCollection&)> prepare;
        std::vector<std::string> expected; // "*" is any collectable, "" none
        std::int64_t seed;
    };
    // In the first case the upper-case FALSE has to leave its slot as empty as the lower-case one.
    const std::vector<Case> cases = {
        {"a named collectable, even locked and maxed",
         "common_3",
         "FALSE",
         "false",
         "false",
         [](FakeCollection& monsters) {
             // Monsters were added in rounds of common, rare, epic, so common_3 sits at 3 * 3 + 0
             // = 9.
             monsters.items[9]->unlocked = false;
             monsters.items[9]->maxed = true;
         },
         {"common_3", "", ""},
         9},
        {"every common maxed: the other kinds stand in, here the trap",
         "true",
         "true",
         "true",
         "false",
         [](FakeCollection& monsters) {
             for (auto& item : monsters.items) {
                 item->maxed = item->rarity == Rarity::Common;
             }
         },
         {"trap_common", "*", "*"},
         10},
        {"limited editions and locked ones are never drawn",
         "true",
         "false",
         "false",
         "false",
         [](FakeCollection& monsters) {
             for (auto& item : monsters.items) {
                 // Of the six commons just common_4 is neither limited nor locked, which leaves
                 // the draw a single possible result whatever the seed.
                 item->limited = item->id != "common_4" && item->rarity == Rarity::Common;
                 item->unlocked = item->id != "common_5";
             }
         },
         {"common_4", "", ""},
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCollection monsters;
        for (const auto& item : m_monsters.items) {
            // Copies the objects and not the pointers, so the flags of one case reach neither the
            // fixture's monsters nor the next case.
            monsters.items.push_back(std::make_shared<FakeCollectable>(*item));
        }
        c.prepare(monsters);
        // Starts each case without a seed or remembered offers. The traps stay registered through
        // this, as the second case needs.
        Store().Initialise();
        Store().UseCollectableManager(FomoOfferType::Character, &monsters);
        UseMonday(c.common, c.rare, c.epic, c.trapCommon);
        Reply(c.seed, 1);
        const std::vector<std::string> ids = OfferIds();
        for (std::size_t i = 0; i < 3; ++i) {
            if (c.expected[i] == "*") {
                EXPECT_FALSE(ids[i].empty()) << i;
            } else {
                EXPECT_EQ(ids[i], c.expected[i]) << i;
            }
        }
        EXPECT_EQ(Store().Seed(), c.seed);
        // The store still points at this round's local collection, which is about to go out of
        // scope.
        Store().UseCollectableManager(FomoOfferType::Character, &m_monsters);
    }
}

TEST_F(FomoStoreTest, ADayWithoutOffersKeepsTheSeedOpenForTheNextReply) {
    // The table has no row for Sunday, so the reply draws nothing and announces nothing. A seed of
    // -1 means that none has been taken.
    Store().DebugSetDayOfWeek(true, DayOfWeek::Sunday);
    Reply(11, 1);
    EXPECT_EQ(Store().Seed(), -1);
    EXPECT_EQ(m_generated, 0);
    EXPECT_EQ(OfferIds(), (std::vector<std::string>{"", "", ""}));
    // Everything maxed: nothing at all is offered, and the same seed tries again later.
    Store().DebugSetDayOfWeek(false, DayOfWeek::Sunday);
    // All three kinds have to be maxed, since one that is not could stand in for another.
    for (FakeCollection* kind : {&m_monsters, &m_traps, &m_spells}) {
        for (auto& item : kind->items) {
            item->maxed = true;
        }
    }
    Reply(11, 1);
    EXPECT_EQ(Store().Seed(), -1);
    EXPECT_EQ(m_generated, 1) << "an attempt that offers nothing still tells the screens";
    for (auto& item : m_monsters.items) {
        item->maxed = false;
    }
    // Neither earlier attempt recorded the seed, so the same number is not taken for a repeat and
    // draws at last.
    Reply(11, 1);
    EXPECT_EQ(Store().Seed(), 11);
}

TEST_F(FomoStoreTest, AReplyWhileTheGameBootsWaitsUntilItRuns) {
    Reply(31, 1);
    WalletOf(Currency::RaidKeyCurrency).Set(100);
    ASSERT_TRUE(Store().PurchaseOffer(const_cast<FomoOffer&>(Store().Offers()[0]), nullptr));
    // The store saves into whichever storage context is current, so its own is pushed around the
    // call for the later loads to find.
    Vorlan::KeyValueStorage::PushContext(Store().Id());
    Store().SaveProfile();
    Vorlan::KeyValueStorage::PopContext();

    // A restart: the log-in reply with the same seed comes first, then the tables, then the stored offers.
    FomoStoreManager& fresh = m_managers.AddComponent<FomoStoreManager>();
    fresh.Initialise();
    fresh.UseCollectableManager(FomoOfferType::Character, &m_monsters);
    int generated = 0;
    fresh.NewOffersGenerated.Add(this, [&generated] { ++generated; });
    fresh.ProcessStoreResponse(JsonObject{
        {"store",
         JsonValue(JsonObject{{"offers", JsonValue(JsonObject{{"seed", JsonValue(31)}, {"ts", JsonValue(1)}})}})}});
    fresh.UseTables(std::make_shared<FomoCycleDatabase>(), {});
    EXPECT_EQ(generated, 0);
    Load(fresh);
    // Now the waiting reply is compared with the loaded seed 31, found equal and dropped, which is
    // why the stored purchase survives.
    fresh.UpdateTime(0);
    EXPECT_EQ(generated, 0) << "the stored seed is the one that came";
    EXPECT_EQ(fresh.Offers()[0].PurchaseCount, 1);

    // A new seed that comes before the stored offers replaces them once they are in.
    FomoStoreManager& next = m_managers.AddComponent<FomoStoreManager>();
    next.Initialise();
    next.UseCollectableManager(FomoOfferType::Character, &m_monsters);
    next.ProcessStoreResponse(JsonObject{
        {"store",
         JsonValue(JsonObject{{"offers", JsonValue(JsonObject{{"seed", JsonValue(32)}, {"ts", JsonValue(2)}})}})}});
    auto table = std::make_shared<FomoCycleDatabase>();
    table->ReadRows("FomoCycleDatabase", engine::ContentValue::Parse("- {id: monday, monsterCommon: 'true'}", "test"));
    next.UseTables(table, {});
    Load(next);
    EXPECT_EQ(next.Seed(), 31) << "the stored offers, until the game runs";
    next.UpdateTime(0);
    EXPECT_EQ(next.Seed(), 32);
    EXPECT_EQ(next.Offers()[0].PurchaseCount, 0);
    EXPECT_FALSE(next.Offers()[0].Id.empty());
}

TEST_F(FomoStoreTest, OffersCountsAndTheDebugDayComeBackAfterARestart) {
    Reply(21, 1234);
    WalletOf(Currency::RaidKeyCurrency).Set(100);
    FomoOffer& rare = const_cast<FomoOffer&>(Store().Offers()[1]);
    ASSERT_TRUE(Store().PurchaseOffer(rare, nullptr));
    Store().MarkNewOffersAsSeen();
    // Set after the reply, so the offers were still drawn for Monday.
    Store().DebugSetDayOfWeek(true, DayOfWeek::Sunday);
    const std::vector<std::string> ids = OfferIds();

    SaveAndLoad(Store());
    EXPECT_EQ(OfferIds(), ids);
    EXPECT_EQ(Store().Offers()[1].PurchaseCount, 1);
    // Only ids are compared above; this shows that the collectable was looked up again and is the
    // same object.
    EXPECT_EQ(Store().Offers()[1].Collectable, m_monsters.GetCollectableById(ids[1]));
    EXPECT_EQ(Store().Seed(), 21);
    EXPECT_EQ(Store().ResetTimestamp(), 1234);
    EXPECT_TRUE(Store().HasSeenNewOffers());
    EXPECT_THAT(Store().SeenList(FomoOfferType::Character, Rarity::Rare), ElementsAre(ids[1]));
    Vorlan::KeyValueStorage::PushContext(Store().Id());
    const auto stored = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>("FOMO");
    ASSERT_TRUE(stored);
    // Sunday is stored as 0, so a missing key and not a zero has to mean that no debug day is set.
    EXPECT_EQ(stored->TryGetValue<int>("DebugDay"), 0);
    Store().DebugSetDayOfWeek(false, DayOfWeek::Sunday);
    Store().SaveProfile();
    // The dictionary fetched before the save already shows the key gone, so the save wrote into
    // that same dictionary.
    EXPECT_FALSE(stored->TryGetValue<int>("DebugDay"));
    Vorlan::KeyValueStorage::PopContext();

    // A stored offer that no collectable has any more shows as not loaded.
    m_monsters.items.erase(std::ranges::find(m_monsters.items, ids[1], &FakeCollectable::id));
    SaveAndLoad(Store());
    EXPECT_FALSE(Store().Offers()[1].Collectable);
    // Without its collectable the slot has no price, although its id and count were stored.
    EXPECT_EQ(Store().GetPriceForOffer(Store().Offers()[1]), 0);
}

} // namespace
} // namespace vusk::game
