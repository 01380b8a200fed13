/*
 * Follows limited-time offers from a single record to the screen, inside the real game running
 * offline. Inbox messages are the source: the manager turns them into offers, the factory picks
 * the purchase option and the popup rule, and the popup controller queues what is to be shown.
 * Each test first calls Begin, then either adds a message, starts an offer by script or builds one
 * by hand, and checks the managers, the stored data, the reported analytics or the scene's nodes.
 * The clock is shared by all of these, so end times are counted from the offers' own current time.
 */
#include "game/offers/LimitedTimeOffer.h"
#include "base/Json.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/StageView.h"
#include "engine/content/Codec.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/collectables/views/RarityVisualDefinition.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/offers/LTOPopupControlller.h"
#include "game/offers/LimitedTimeOfferFactory.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/offers/views/OfferCharacterPopulator.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/raids/AuditManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"
#include "vorlan/store/StoreProduct.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Definition = LimitedTimeOfferDefinition;
using OfferRef = std::shared_ptr<const LimitedTimeOffer>;

/// A price for tests, in whole dollars.
class Price final : public Vorlan::IPurchaseInformation {
public:
    // The price is whole, so it becomes a Decimal without rounding and the option choices can be
    // compared exactly.
    explicit Price(int dollars) : m_dollars(dollars) {}
    Decimal GetPrice() const override { return Decimal::FromInt64(m_dollars); }
    std::string GetLocalisedPrice() const override { return "$" + std::to_string(m_dollars); }
    std::string GetCurrencyCode() const override { return "USD"; }

private:
    int m_dollars;
};

/// An offer event with one bundle row for each flag, used or not.
Definition EventWithRows(BundleRepeatType repeat, std::vector<bool> used) {
    Definition def;
    def.SetEventID("TestEvent");
    Definition::BundleCollection bundles;
    bundles.RepeatType = repeat;
    // Rows and purchase options are matched by position: the flag at index 2 decides whether the
    // product's third option may be offered.
    for (const bool isUsed : used) {
        auto row = std::make_shared<Definition::BundleData>();
        row->IsUsed = isUsed;
        bundles.Bundles.push_back(row);
    }
    def.SetBundles(std::move(bundles));
    return def;
}

/// A product with one purchase option for each price.
Vorlan::StoreProduct ProductWithPrices(const std::vector<int>& prices) {
    JsonArray options;
    for (std::size_t index = 0; index < prices.size(); ++index) {
        JsonObject option;
        // Names count from 1 and indexes from 0, so the option at index 1 is called tier2.
        option["name"] = JsonValue("tier" + std::to_string(index + 1));
        options.push_back(JsonValue(std::move(option)));
    }
    JsonObject json;
    json["identifier"] = JsonValue("TestProduct");
    json["category"] = JsonValue("LimitedTimeOfferEvent");
    json["description"] = JsonValue("test");
    json["consumable"] = JsonValue(true);
    json["purchaseInformation"] = JsonValue(std::move(options));
    Vorlan::StoreProduct product;
    // A function that returns a value cannot use ASSERT_TRUE, which returns without one, so a
    // failed load is only recorded here.
    EXPECT_TRUE(product.Load(json, false));
    for (std::size_t index = 0; index < prices.size(); ++index) {
        // The JSON names the options but gives no prices, so each price is attached once the
        // product is loaded.
        product.ProductPurchasing()[index].Pricing = std::make_shared<Price>(prices[index]);
    }
    return product;
}

/// The real game, offline, with its offer tables and built-in catalogue.
class LimitedTimeOfferTest : public test::GameTest {
protected:
    // Lets the game finish starting and its loading screen go, so that the managers can be asked
    // and the screen can be tapped.
    void Begin() { Play("wait-ready\nwait-gone AppStart/Loading/Back"); }

    // Looked up anew at each call, so no reference to a manager is kept across a restart of the
    // game.
    static LimitedTimeOfferManager& Offers() { return *ManagerCollection::Get<LimitedTimeOfferManager>(); }
    static InboxManager& Inbox() { return *ManagerCollection::Get<InboxManager>(); }

    /// An offer message, as the server or the game would send one, that ends in `days`.
    static std::shared_ptr<ClientOnlyInboxMessage> Message(std::string_view event, std::string_view product,
                                                           double days) {
        // Parts of a day are allowed: 0.3 ends in 7.2 hours. Counting from the offers' own clock
        // keeps this right after a test has moved the time.
        return InboxManagerHelpers::FakeLimitedTimeOfferMessage(OfferServerNow() + TimeSpan::FromDays(days), event,
                                                                product);
    }

    /// An offer of the product that ends in a day, with the given popup rule.
    static OfferRef Offer(std::string product, std::string event, PopupDisplayFrequency frequency) {
        // Builds the offer straight from its values, with no message and no table behind it. With
        // a length of 3 days and an end one day ahead it began two days ago, so it is running.
        auto offer = std::make_shared<LimitedTimeOffer>();
        auto eventData = std::make_shared<Definition::EventInfo>();
        eventData->EventLength = 3;
        offer->Load(std::move(product), "LimitedTimeOfferEvent", std::move(event), "guid",
                    OfferServerNow() + TimeSpan::FromDays(1), true, 0, "tier1", -1, {}, frequency, eventData,
                    std::make_shared<Definition::BundleData>(), nullptr, nullptr);
        return offer;
    }
};

TEST_F(LimitedTimeOfferTest, TheRecordKnowsItsTimesAndKeepsThemThroughItsStoredForm) {
    Begin();
    auto event = std::make_shared<Definition::EventInfo>();
    event->EventLength = 3;

    // The greatest date stands for an offer without an end.
    LimitedTimeOffer pet;
    pet.Load("PetPigOffer", "LimitedTimeOfferEvent", "PetEvent", "g", DateTime::MaxValue(), true, 0, std::nullopt, -1,
             {}, PopupDisplayFrequency::Never, event, nullptr, nullptr, nullptr);
    EXPECT_FALSE(pet.IsExpired()) << "the pet offer never ends";
    // The start is not reckoned back by the three days of the event; an endless offer has always
    // been running.
    EXPECT_EQ(pet.StartTime(), DateTime::MinValue());
    // A billion seconds is over 31 years, so this holds for an endless offer without naming an
    // exact figure.
    EXPECT_GT(pet.SecondsRemaining(), 1e9);
    EXPECT_TRUE(pet.IsPetOffer());

    LimitedTimeOffer offer;
    auto bundle = std::make_shared<Definition::BundleData>();
    bundle->ChestID = "iap_starter";
    // Cut to whole seconds, so that the exact comparison of end times after the trip through JSON
    // does not hang on a fraction.
    const DateTime end = ZVKTime::ToDateTime(std::floor(ZVKTime::ToTimestamp(OfferServerNow())) + 86400);
    offer.Load("StarterPack", "LimitedTimeOfferEvent", "FirstTimeOffer", "g", end, true, 1, "tier2", 2, {true, 1},
               PopupDisplayFrequency::EverySession, event, bundle, nullptr,
               std::make_shared<LimitedTimeOffer::LeaderboardReward>());
    EXPECT_FALSE(offer.IsExpired());
    // The start is not given to Load but follows from the end and the event's length of 3 days.
    EXPECT_EQ(offer.StartTime(), end - TimeSpan::FromDays(3));
    const auto copy = LimitedTimeOffer::FromJson(offer.ToJson());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->EndTime(), end);
    EXPECT_EQ(copy->BundleName(), "tier2");
    // The index of the option bought last has to survive, because the next rung of a ladder is
    // chosen from it.
    EXPECT_EQ(copy->PurchasedState().LastPurchasedBundleIndex, 1);
    EXPECT_EQ(copy->DisplayFrequency(), PopupDisplayFrequency::EverySession);
    ASSERT_TRUE(copy->BundleData());
    EXPECT_EQ(copy->BundleData()->ChestID, "iap_starter");
    EXPECT_TRUE(copy->IsFirstTimeOffer());
    EXPECT_FALSE(copy->HasTournamentRewards()) << "tournament data have no stored form";
    // This is valid JSON, but a list and not an object, and gives no offer at all instead of an
    // empty one.
    EXPECT_FALSE(LimitedTimeOffer::FromJson("[1, 2]"));

    offer.DisableOffer();
    // The end is still a day ahead, so disabling alone makes the offer count as expired.
    EXPECT_TRUE(offer.IsExpired());

    // The date is written as two digits each of year, month and day: 2019-12-31 becomes 191231.
    EXPECT_EQ(LimitedTimeOffer::GetTrackingFunnelVersionOverride(DateTime(2019, 12, 31)), 191231);
    // The underscore stays even when there is no bundle name.
    EXPECT_EQ(LimitedTimeOffer::GetCTAEventImpressionName("Spring", ""), "Spring_");
    EXPECT_EQ(LimitedTimeOffer::GetCTAEventImpressionName("Spring", "tier2"), "Spring_tier2");
}

TEST_F(LimitedTimeOfferTest, TheRepeatRulesChooseWhichOptionIsOfferedNext) {
    Begin();
    LimitedTimeOfferFactory& factory = *Offers().Factory();
    // The prices are not in rising order, so a choice by price and a choice by position give
    // different answers: the option at index 2 costs 30, less than the 50 at index 1.
    const Vorlan::StoreProduct product = ProductWithPrices({10, 50, 30, 100});
    struct Case {
        const char* name;
        BundleRepeatType repeat;
        std::vector<bool> used;
        // A lastBought of -1 means that nothing has been bought yet, and average is the player's
        // spending per purchase, which decides where no earlier purchase does.
        int lastBought;
        double average;
        int expected;
    };
    // The ladder cases go by position: after index 1 comes 2, which is unused, so 3. The others go
    // by price: above 20 lie 50, 30 and 100, and the cheapest is 30 at index 2. Above 60 there is
    // only 100, the last option, so the choice falls back to the dearest before it, 50 at index 1.
    // In the last case only 10 and 100 are used, and the same rule gives 10 at index 0.
    const std::vector<Case> cases = {
        {"a ladder skips an unused rung", BundleRepeatType::Ladder, {true, true, false, true}, 1, 0, 3},
        {"a ladder stays on its top rung", BundleRepeatType::Ladder, {true, true, false, true}, 3, 0, 3},
        {"a reset ladder begins at its first used rung",
         BundleRepeatType::LadderReset,
         {false, true, true, true},
         -1,
         0,
         1},
        {"spending 20 a purchase buys the cheapest option above it",
         BundleRepeatType::Repeat,
         {true, true, true, true},
         -1,
         20,
         2},
        {"spending 60 picks the dearest below the last option",
         BundleRepeatType::Repeat,
         {true, true, true, true},
         -1,
         60,
         1},
        {"an unbought ladder starts by the spending", BundleRepeatType::Ladder, {true, true, true, true}, -1, 20, 2},
        {"unused options are never chosen by spending",
         BundleRepeatType::Repeat,
         {true, false, false, true},
         -1,
         20,
         0},
    };
    for (const Case& test : cases) {
        factory.UseAverageSpendings(test.average);
        EXPECT_EQ(factory.GetBundleTier(product, EventWithRows(test.repeat, test.used), test.lastBought), test.expected)
            << test.name;
    }
    // The average set by the last case would otherwise stay with the factory.
    factory.UseAverageSpendings(std::nullopt);
}

TEST_F(LimitedTimeOfferTest, TheDayOfAnOfferAndItsRowsFollowTheTimeLeft) {
    Begin();
    Definition def = EventWithRows(BundleRepeatType::Repeat, {true});
    auto event = std::make_shared<Definition::EventInfo>();
    event->EventLength = 3;
    def.SetEventData(event);
    def.SetPopupDisplayFrequencies({PopupDisplayFrequency::EverySession, PopupDisplayFrequency::FirstSessionOfDay});
    // The day is the number of whole days gone of the event's three: with 2.5 left 0.5 have
    // passed, day 0; with 1.2 left 1.8, day 1; with 0.3 left 2.7, day 2.
    for (const auto& [daysLeft, day] : std::vector<std::pair<double, int>>{{2.5, 0}, {1.2, 1}, {0.3, 2}}) {
        EXPECT_EQ(LimitedTimeOfferFactory::GetDaysPast(*Message("TestEvent", "EventOffer", daysLeft), def), day)
            << daysLeft << " days left";
    }
    EXPECT_EQ(LimitedTimeOfferFactory::GetDisplayFrequency(def, 0), PopupDisplayFrequency::EverySession);
    EXPECT_EQ(LimitedTimeOfferFactory::GetDisplayFrequency(def, 5), PopupDisplayFrequency::FirstSessionOfDay)
        << "past the end, the last row";
    // A day before the first has no row, and unlike a day past the end it does not borrow one.
    EXPECT_EQ(LimitedTimeOfferFactory::GetDisplayFrequency(def, -1), PopupDisplayFrequency::Never);
    def.SetPopupDisplayFrequencies({});
    EXPECT_EQ(LimitedTimeOfferFactory::GetDisplayFrequency(def, 0), PopupDisplayFrequency::Never);
    EXPECT_FALSE(LimitedTimeOfferFactory::GetFomoData(0, def)) << "no overrides, none";

    // An offer whose message ends later than its length from now has not begun.
    Inbox().AddClientOnlyMessage(Message("MonsterLadder", "EventOffer", 3.0 + 1.0 / (24 * 60 * 2)));
    // The extra 1 / (24 * 60 * 2) of a day is 30 seconds, so the three-day event starts half a
    // minute from now and is already let in.
    EXPECT_TRUE(Offers().GetOfferByProductID("EventOffer")) << "begins within the minute";
    // Cleared first, or the offer just accepted would still answer for the product in the next
    // check.
    Inbox().DeleteAllMessages();
    // 0.1 of a day over the length puts the start 2.4 hours ahead, which is too early to offer it.
    Inbox().AddClientOnlyMessage(Message("MonsterLadder", "EventOffer", 3.1));
    EXPECT_FALSE(Offers().GetOfferByProductID("EventOffer"));
}

TEST_F(LimitedTimeOfferTest, TheManagerFollowsTheMessagesAndForgetsAPurchaseWithItsMessage) {
    Begin();
    // Two events sell the same product, so looking up an event by product has to choose one, while
    // both events still lead to the product.
    Inbox().AddClientOnlyMessage(Message("MonsterLadder", "EventOffer", 2));
    Inbox().AddClientOnlyMessage(Message("MonsterRepeat", "EventOffer", 1));
    EXPECT_EQ(Offers().ProductIDToEventID("EventOffer"), "MonsterRepeat") << "the later message names the product";
    EXPECT_TRUE(Offers().EventIDToProductID().contains("MonsterLadder"));
    EXPECT_TRUE(Offers().EventIDToProductID().contains("MonsterRepeat"));

    // A product that no message sells records nothing.
    Offers().MarkOfferWithProductIdAsPurchased("GemPack1", "default");
    // No entry is made either, so a purchase of an ordinary product cannot later be taken for one
    // of an event.
    EXPECT_TRUE(Offers().EventPurchasedInfos().empty());

    // An option name that the product lacks is taken as the first.
    Offers().MarkOfferWithProductIdAsPurchased("EventOffer", "no-such-option");
    ASSERT_EQ(Offers().EventPurchasedInfos().size(), 1u);
    // The purchase is booked on the event that the product stood for at that moment, not on both
    // events that sell it.
    EXPECT_EQ(Offers().EventPurchasedInfos()[0].EventID, "MonsterRepeat");
    EXPECT_EQ(Offers().EventPurchasedInfos()[0].LastPurchasedBundleIndex, 0);
    Offers().SaveProfile();
    EXPECT_EQ(Vorlan::KeyValueStorage::GrabList(LimitedTimeOfferManager::PURCHASES_KEY)->Count(), 1);

    // A later message of the same event takes over the look-ups, but the purchase stays with the message it was
    // made under while that message is there.
    Inbox().AddClientOnlyMessage(Message("MonsterRepeat", "EventOffer", 1.5));
    // The count alone is checked: the newer message neither drops the purchase nor adds a second
    // entry.
    EXPECT_EQ(Offers().EventPurchasedInfos().size(), 1u);

    // Once its message has gone, the purchase goes with it, and is no longer stored.
    for (const InboxMessageRef& message : Inbox().GetMessages(InboxMessageType::LimitedTimeOffer)) {
        // Both messages of this event match and go, while that of MonsterLadder stays behind and
        // takes the product over again.
        if (IInboxMessageExtentions::Get(*message, InboxFields::EventID, "") == "MonsterRepeat") {
            Inbox().RemoveMessage(message);
        }
    }
    EXPECT_TRUE(Offers().EventPurchasedInfos().empty());
    EXPECT_EQ(Offers().ProductIDToEventID("EventOffer"), "MonsterLadder");
    Offers().SaveProfile();
    // Saved again before reading, since the stored list follows only when the profile is saved.
    EXPECT_EQ(Vorlan::KeyValueStorage::GrabList(LimitedTimeOfferManager::PURCHASES_KEY)->Count(), 0);
}

TEST_F(LimitedTimeOfferTest, AGameMadeOneTimeOfferLeavesWithItsPurchase) {
    Begin();
    Inbox().AddClientOnlyMessage(Message("LoyaltyPack", "LoyaltyPack", 2));
    // Checked with ASSERT because the next line uses the offer, and a missing one would stop the
    // whole run.
    ASSERT_TRUE(Offers().GetOfferByProductID("LoyaltyPack"));
    EXPECT_TRUE(Offers().GetOfferByProductID("LoyaltyPack")->BundleData());
    Offers().MarkOfferWithProductIdAsPurchased("LoyaltyPack", "default");
    // The game's own message of a bought one-time offer leaves with the purchase.
    EXPECT_FALSE(Offers().GetOfferByProductID("LoyaltyPack"));
}

TEST_F(LimitedTimeOfferTest, PopupRulesQueueAnOfferByWhenItsProductWasLastShown) {
    Begin();
    LTOPopupControlller& popups = *Offers().PopupController();
    using Origin = LTOPopupControlller::Origin;
    // Sets the clock to a UTC date and runs frames, so that the game has taken in the new time
    // before anything is asked of it.
    const auto at = [&](int year, int month, int day, int hour, int minute) {
        m_game.Clock().Set(ZVKTime::ToTimestamp(DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc)));
        m_game.Frames();
    };
    // Compares pointers, so it finds this very offer and not another one with the same event.
    const auto queued = [&](const OfferRef& offer) {
        const auto& queue = popups.Queued();
        return std::ranges::any_of(queue, [&](const auto& entry) { return entry.offer == offer; });
    };
    struct Case {
        const char* name;
        PopupDisplayFrequency frequency;
        // Both times are given as year, month, day, hour and minute.
        std::array<int, 5> shown;
        std::array<int, 5> now;
        bool expected;
    };
    // The first two cases show that the calendar day counts and not the hours between: 20 minutes
    // across midnight are enough, 23 hours and 40 minutes within one day are not. The third has
    // equal day numbers in March and April, so the whole date must be compared.
    const std::vector<Case> cases = {
        {"once a day: again after midnight",
         PopupDisplayFrequency::FirstSessionOfDay,
         {2027, 3, 4, 23, 50},
         {2027, 3, 5, 0, 10},
         true},
        {"once a day: not twice the same day",
         PopupDisplayFrequency::FirstSessionOfDay,
         {2027, 3, 5, 0, 10},
         {2027, 3, 5, 23, 50},
         false},
        {"once a day: a month on the same day of the month is another day",
         PopupDisplayFrequency::FirstSessionOfDay,
         {2027, 3, 5, 12, 0},
         {2027, 4, 5, 12, 0},
         true},
        {"once an event: never again for the product",
         PopupDisplayFrequency::FirstEventSession,
         {2027, 3, 5, 12, 0},
         {2027, 6, 5, 12, 0},
         false},
        {"never", PopupDisplayFrequency::Never, {2027, 3, 5, 12, 0}, {2027, 3, 9, 12, 0}, false},
    };
    int product = 0;
    for (const Case& test : cases) {
        // The time of the last showing is kept for each product, so every case gets a product of
        // its own and starts without a history.
        const std::string id = "Product" + std::to_string(product++);
        at(test.shown[0], test.shown[1], test.shown[2], test.shown[3], test.shown[4]);
        // Records the showing at the earlier time; no popup has to be open for it.
        popups.OnDisplayPopup(id);
        at(test.now[0], test.now[1], test.now[2], test.now[3], test.now[4]);
        // Made only after the clock has moved, because its end is one day from the current time.
        // Made before, it would have run out in the cases that jump by days or months.
        const OfferRef offer = Offer(id, "Event" + id, test.frequency);
        popups.QueueToDisplayOfferPopup(offer, Origin::popup, false);
        EXPECT_EQ(queued(offer), test.expected) << test.name;
    }

    // One event is queued once, at the end, with the later origin.
    const OfferRef first = Offer("Again", "EventAgain", PopupDisplayFrequency::EverySession);
    // A second object for the same event, so that the checks below can tell which of the two
    // stayed in the queue.
    const OfferRef second = Offer("Again", "EventAgain", PopupDisplayFrequency::EverySession);
    popups.QueueToDisplay(first, Origin::popup);
    // Stands between the two, so that a replacement left in the old place would differ from one
    // moved to the end.
    popups.QueueToDisplay(Offer("Other", "EventOther", PopupDisplayFrequency::EverySession), Origin::popup);
    popups.QueueToDisplay(second, Origin::icon);
    const auto& queue = popups.Queued();
    EXPECT_EQ(std::ranges::count_if(queue, [](const auto& entry) { return entry.offer->EventID() == "EventAgain"; }),
              1);
    EXPECT_EQ(queue.back().offer, second);
    EXPECT_EQ(queue.back().origin, Origin::icon);
}

TEST_F(LimitedTimeOfferTest, AQueuedStarterOfferComesUpOnceASectionClosesAndNoMoreOnceItsDaysAreOver) {
    Begin();
    Play("unlock IAPStore\nstart-offer first-time\nwait-for LimitedTimeOffer/Panel/Close\nwait 0.5\n"
         "tap LimitedTimeOffer/Panel/Close\nwait-gone LimitedTimeOffer/Panel");
    // Its first day shows it at every session: the next start queues it, and it comes up as the player leaves the
    // store for the dungeon.
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 1");
    // The queue was filled by the start itself; nothing has been shown yet in this session.
    EXPECT_TRUE(Offers().OfferPopupQueued());
    Play("tap BottomBar/Content/Buttons/Store\nwait 1\nback\nwait-for LimitedTimeOffer/Panel/Close\nwait 0.5\n"
         "tap LimitedTimeOffer/Panel/Close\nwait-gone LimitedTimeOffer/Panel");
    // Its three days over, it neither comes up nor waits in the icons.
    Play("away 260000\nwait 5\nexpect-no LimitedTimeOffer/Panel\nexpect-no TopBar/Offers/StarterPack/Icon");
    // The 260000 seconds away are 800 more than three days of 86400 seconds each, so the offer is
    // over by a small margin.
    EXPECT_TRUE(Offers().GetTodaysOffers().empty());
}

TEST_F(LimitedTimeOfferTest, ThePetOfferNeverEndsSoNeitherItsPopupNorItsIconNorItsStoreItemCountsDown) {
    Begin();
    // Beside each timer that must be missing, the script first finds something that must be there:
    // the header, the icon, the store item's header. Otherwise a view that never came up would
    // pass for one without a timer.
    Play("unlock IAPStore\nstart-offer pet\nwait-for LimitedTimeOffer/Panel/Close\nwait 0.5\n"
         "expect LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Header\n"
         "expect-no LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Timer\n"
         "tap LimitedTimeOffer/Panel/Close\nwait-gone LimitedTimeOffer/Panel\n"
         "expect TopBar/Offers/PetPigOffer/Icon\nexpect-no TopBar/Offers/PetPigOffer/Icon/Timer\n"
         "tap BottomBar/Content/Buttons/Store\nwait-for Content/PetPigOffer/Header\nwait 1\n"
         "expect-no Content/PetPigOffer/Timer");
}

TEST_F(LimitedTimeOfferTest, AQueuedPopupShowsItsOfferAsItIsNowNotAsItWasQueued) {
    Begin();
    Inbox().AddClientOnlyMessage(Message("MonsterLadder", "EventOffer", 2));
    // This record is kept as it was when queued and goes on saying tier1, which makes the
    // difference from the popup's offer visible.
    const OfferRef queued = Offers().GetOfferByProductID("EventOffer");
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->BundleName(), "tier1");
    LTOPopupControlller& popups = *Offers().PopupController();
    popups.QueueToDisplay(queued, LTOPopupControlller::Origin::popup);
    // Bought while it waited: the ladder has moved on to its next rung.
    Offers().MarkOfferWithProductIdAsPurchased("EventOffer", "tier1");
    // Starts the showing directly, so the test need not leave a section of the game to bring the
    // popup up.
    popups.StartRoutine(popups.DisplayRoutine(LTOPopupControlller::Origin::none));
    Play("wait-for LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Header");
    const auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<LimitedTimeOfferPopup>();
    // The popup on screen may be none or of another kind, and the next lines use it, so the test
    // must end here in that case.
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->Offer());
    EXPECT_EQ(popup->Offer()->BundleName(), "tier2");
    // The option's text is checked on screen as well, since the popup could hold the right offer
    // and still draw the old one.
    Play("expect LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Character/Bundle \"A bigger crate\"");
    // The offer's popup is not one of those that stop the audits' clock: it runs on, short of an audit.
    EXPECT_EQ(ManagerCollection::Get<AuditManager>()->DetermineRaidTimerActivity(),
              AuditManager::RaidTimerActivity::CountdownButDontComplete);
}

TEST_F(LimitedTimeOfferTest, TheKeyStoresSaleOfAnOffersMonsterAdvancesBothOfferFunnelsAndIsReportedAsItsGain) {
    Begin();
    const std::shared_ptr<Defender> monster = ManagerCollection::Get<CharacterManager>()->Defenders().back();
    ASSERT_TRUE(monster);
    // The slot is filled by hand with a monster of the real game, so the sale needs neither a seed
    // nor a day's table.
    FomoOffer slot;
    slot.Type = FomoOfferType::Character;
    slot.Id = monster->Id();
    slot.Collectable = monster;
    LimitedTimeOfferFactory::FomoRewardOverride featured;
    featured.Collectable = monster;
    // The event's name given here is what the reported gain must lead back to at the end.
    featured.Offer = Offer("PetPigOffer", "PetEvent", PopupDisplayFrequency::Never);
    Profile::Instance()->GetWallet(Currency::RaidKeyCurrency).Set(10000);
    FomoStoreManager& store = *ManagerCollection::Get<FomoStoreManager>();
    ASSERT_TRUE(store.PurchaseOffer(slot, &featured));
    // Bought twice, because the first purchase of a monster not yet owned may only adopt it, and
    // the checks below need at least one duplicate.
    ASSERT_TRUE(store.PurchaseOffer(slot, &featured));

    // Each funnel goes on to the monster's duplicates so far, under the monster's name.
    const int acquired = monster->CalculateTotalDuplicatesAcquired();
    ASSERT_GT(acquired, 0);
    // Looks for the step among all those reported, since a funnel may have gone through lower ones
    // before.
    EXPECT_THAT(FunnelSteps("lteacquire." + monster->Id()), testing::Contains(acquired));
    EXPECT_THAT(FunnelSteps("ltefomo." + monster->Id()), testing::Contains(acquired));
    // The keys went on the monster, which came from the offer's event.
    const std::vector<JsonValue> spent = AnalyticsEvents("CurrencySpent");
    ASSERT_FALSE(spent.empty());
    // The latest event belongs to the second purchase; earlier spending may stand before it in the
    // list.
    EXPECT_EQ(spent.back()["ExchangedFor"].AsString(), "FOMO_" + monster->Id());
    const std::vector<JsonValue> gained = AnalyticsEvents("CurrencyGained");
    ASSERT_FALSE(gained.empty());
    EXPECT_EQ(gained.back()["CurrencyType"].AsString(), "LTE" + monster->Id());
    // Only the event's name and the semicolon after it are fixed here, the rest of the id is left
    // open. A missing id becomes an empty text and fails the check.
    EXPECT_THAT(gained.back()["LTEID"].AsString().value_or(""), testing::StartsWith("PetEvent;"));
}

// The offered collectable's card dresses in its rarity: the frame and backdrop of the rarity image, the rarity's copies
// icon, and its name in the rarity's colour and outline. The rarities' looks here differ in every one of these, so a
// look taken from the wrong rarity, or never taken, shows. Shown again, the same monster takes a changed look without
// its figure being made again.
TEST_F(LimitedTimeOfferTest, TheOfferedCollectableWearsItsRaritysFrameCopiesIconAndNameColours) {
    Begin();
    // Just the copies icon of the epics can be chosen, so two calls give looks that differ in that
    // one point.
    const auto looks = [](std::string_view epicCopies) {
        return engine::ReadValue<RarityVisualCollection>(engine::ContentValue::Parse(
            "rarities:\n"
            "  Common: {duplicateIcon: ui/icons/gold, nameTextColor: '#e0e0e0', nameTextOutlineColor: '#102030'}\n"
            "  Rare: {duplicateIcon: ui/icons/key, nameTextColor: '#40a0ff', nameTextOutlineColor: '#203010'}\n"
            "  Epic: {duplicateIcon: " +
                std::string(epicCopies) + ", nameTextColor: '#ffc72e', nameTextOutlineColor: '#501070'}\n",
            "looks"));
    };
    auto& visuals = *ManagerCollection::Get<CollectableVisualsManager>();
    visuals.SetRarityVisuals(looks("ui/icons/chest"));
    Play("spawn offers/OfferChestItem");
    engine::Node* item = engine::Scenes::FindNode("OfferChestItem");
    ASSERT_NE(item, nullptr);
    engine::Node& panel = *item->Find("Character");
    auto& populator = *panel.GetComponent<OfferCharacterPopulator>();
    // A node without a picture gives an empty name, so the comparison fails with a message instead
    // of reading through null.
    const auto sprite = [&](std::string_view path) {
        const auto& shown = panel.Find(path)->GetComponent<engine::Image>()->GetSprite();
        return shown ? shown->Name() : std::string();
    };
    const auto& name = *panel.Find("Card/Name")->GetComponent<Vorlan::SmartText>();

    const CharacterManager* characters = ManagerCollection::Get<CharacterManager>().Get();
    // One card is dressed three times over, in another rarity each time, so anything left from the
    // monster before shows up as a wrong value.
    for (const auto& [id, rarity] :
         {std::pair{"epic_dragon", "epic"}, {"common_bat", "common"}, {"rare_imp", "rare"}}) {
        populator.ShowCollectable(characters->GetDefenderByStringId(id));
        // Copies icon and colours are compared with the look of the shown monster's own rarity,
        // while frame and backdrop are compared with fixed names.
        const RarityVisualDefinition& look = *visuals.GetRarityByRarity(populator.Collectable()->Rarity());
        EXPECT_EQ(sprite("Card"), "ui/cards/frame-" + std::string(rarity)) << id;
        EXPECT_EQ(sprite("Card/Backdrop"), "ui/cards/backdrop-" + std::string(rarity)) << id;
        EXPECT_EQ(sprite("CopiesIcon"), look.DuplicateIcon()->Name()) << id;
        EXPECT_EQ(name.GetColor(), look.NameTextColor()) << id;
        EXPECT_EQ(name.StrokeColor(), look.NameTextOutlineColor()) << id;
    }

    const engine::Node& stage = panel.Find("Card/Backdrop/Figure")->GetComponent<engine::StageView>()->Content();
    // The loop ended on a rare monster, so the dragon is shown again, and the frames give the
    // stage time to hold its figure.
    populator.ShowCollectable(characters->GetDefenderByStringId("epic_dragon"));
    m_game.Frames();
    ASSERT_EQ(stage.Children().size(), 1u);
    // The figure's address is remembered: if it were made again, the stage would hold another
    // node, even if that looked the same.
    const engine::Node* figure = stage.Children().front();
    // Only the look changes here and the monster does not, so a card that skips all work for an
    // unchanged monster would keep the chest.
    visuals.SetRarityVisuals(looks("ui/icons/key"));
    populator.ShowCollectable(characters->GetDefenderByStringId("epic_dragon"));
    // The frames are run before looking, so that a figure being replaced would have shown by then.
    m_game.Frames();
    EXPECT_EQ(sprite("CopiesIcon"), "ui/icons/key") << "the same monster takes its rarity's look again";
    ASSERT_EQ(stage.Children().size(), 1u);
    EXPECT_EQ(stage.Children().front(), figure) << "and keeps its figure";
}

} // namespace
} // namespace vusk::game
