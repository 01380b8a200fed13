/*
 * Checks how a paid period is stored, when it counts as running, and what the player is told as it
 * nears its end. Records built from a start and an expiry go into the subscription manager, whose
 * answers, change event and requests to billing are then compared with the game's clock. Stamps
 * are held as single-precision floats, so the expected times depend on that rounding. The later
 * tests drive the invitation popups and the inbox messages of a daily card through scripted steps.
 * Listeners added to shared events capture locals of a test, so they are removed before it ends.
 */
#include "base/Json.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/InboxMessage.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/MonthlyCardUpsellPopup.h"
#include "game/offers/SubscriptionManager.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"
#include "vorlan/store/StoreManager.h"

#include <cmath>
#include <set>

namespace vusk::game {
namespace {

// Takes both times in seconds and passes them through the same construction from data that the
// tests examine, so they come back rounded to float steps. The product and receipt are the same
// for every record, which leaves the period as the one thing that can tell a continued
// subscription from a renewed one.
std::shared_ptr<Subscription> Record(double start, double expiry) {
    JsonObject data;
    data["start_timestamp"] = start;
    data["expiry_timestamp"] = expiry;
    const JsonValue period(std::move(data));
    return Subscription::ConstructFromDataTree("InvestmentScheme", "receipt", &period);
}

class SubscriptionTest : public test::GameTest {
protected:
    // Managers are fetched and dereferenced unchecked in the tests, so the game has to be ready
    // first.
    void SetUp() override { Play("wait-ready"); }
    static SubscriptionManager& Subscriptions() { return *ManagerCollection::Get<SubscriptionManager>(); }
};

TEST_F(SubscriptionTest, APeriodHoldsFromAMinuteBeforeItsStartToAMinuteAfterItsEndOnStampsRoundedAsFloats) {
    // Held as single-precision floats, a start of 1,700,000,050 s becomes 1,700,000,000 s.
    const auto record = Record(1'700'000'050, 1'702'592'000);
    ASSERT_TRUE(record);
    // Near 1.7 billion neighbouring floats lie 128 s apart. The start is 50 s past a step, less
    // than half of one, so it rounds down; the expiry is a multiple of 128 and is held exactly.
    EXPECT_EQ(record->StartTimeStamp(), 1'700'000'000.0f);
    const DateTime start = record->StartTime();
    const DateTime end = record->ExpiryTime();
    struct Case {
        DateTime now;
        bool active;
    };
    // The bounds are half-open: 60 s before the start is already active, while 60 s after the end
    // no longer is. With the end at 1,702,592,000 the last active second is 1,702,592,059.
    for (const Case& row : {Case{start.AddSeconds(-60), true}, Case{start.AddSeconds(-61), false},
                            Case{end.AddSeconds(59), true}, Case{end.AddSeconds(60), false}}) {
        EXPECT_EQ(record->IsActive(row.now), row.active) << (row.now - start).TotalSeconds();
    }
    // Without a data tree there is no period to read, and the result is a null pointer.
    EXPECT_FALSE(Subscription::ConstructFromDataTree("InvestmentScheme", "", nullptr));
}

TEST_F(SubscriptionTest, ARecordWhosePeriodHasPassedIsRaisedAsInactiveAndMakesNobodyAnInvestor) {
    // Begins as true, so that finding it false later proves that the event was raised with an
    // inactive state.
    bool raised = true;
    SubscriptionManager::SubscriptionChanged().Add(this,
                                                   [&raised](const std::string&, bool active) { raised = active; });
    const double now = ZVKTime::ToTimestamp(ZVKTime::GetCurrentServerTime());
    EXPECT_EQ(Subscriptions().AddSubscription(Record(now - 60 * 86400, now - 30 * 86400)),
              SubscriptionManager::AddSubscriptionResult::NewSub);
    EXPECT_FALSE(raised);
    EXPECT_FALSE(SubscriptionManager::AnyAreActive());
    EXPECT_FALSE(InvestorManager::IsInvestor());

    // The same period again continues the record; a later one renews it, and is raised as active.
    EXPECT_EQ(Subscriptions().AddSubscription(Record(now - 60 * 86400 + 500, now - 30 * 86400)),
              SubscriptionManager::AddSubscriptionResult::ContinueExistingSub);
    EXPECT_EQ(Subscriptions().AddSubscription(Record(now - 86400, now + 29 * 86400)),
              SubscriptionManager::AddSubscriptionResult::RenewExistingSub);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(SubscriptionManager::AnyAreActive());
    EXPECT_TRUE(InvestorManager::IsInvestor());
    // Continuing and renewing both update the one entry; neither adds a second beside it.
    EXPECT_EQ(Subscriptions().Subscriptions().size(), 1u);
    SubscriptionManager::SubscriptionChanged().RemoveAll(this);
}

TEST_F(SubscriptionTest, APeriodHeldAsEndingBeforeBillingsOwnEndAsksBillingOnceMoreAfterThatEnd) {
    int asks = 0;
    Vorlan::StoreManager& store = *Vorlan::StoreManager::Instance();
    // Either outcome of a restore counts as an ask, so the count does not depend on whether
    // billing succeeds.
    store.RestorePurchasesFinished.Add(this, [&asks] { ++asks; });
    store.RestorePurchasesFailed.Add(this, [&asks](const std::string&) { ++asks; });
    // Billing's end lies 62 s past a whole step of 128 s, and is held 62 s early: the period lapses 2 s before it.
    const double now = ZVKTime::ToTimestamp(ZVKTime::GetCurrentServerTime());
    // If now + 3600 were 1,700,000,050, the step would be 1,700,000,000 and the end 1,700,000,062.
    // That end is held as 1,700,000,000, and with the minute of grace the period stops at
    // 1,700,000,060, which is end - 2. The hour added keeps the period active at first.
    const double end = std::floor((now + 3600) / 128) * 128 + 62;
    Subscriptions().AddSubscription(Record(now - 86400, end));
    ASSERT_TRUE(SubscriptionManager::AnyAreActive());
    m_game.Frames(3);
    // Drops any asks made while the record was added, so that what follows counts from the lapse.
    asks = 0;

    m_game.Clock().Set(end - 2);
    m_game.Frames(3);
    EXPECT_FALSE(SubscriptionManager::AnyAreActive());
    EXPECT_EQ(asks, 1) << "the lapse asks billing at once";
    m_game.Clock().Set(end + 100);
    m_game.Frames(3);
    EXPECT_EQ(asks, 1) << "and waits a step of the stamps";
    // One step of 128 s after the lapse at end - 2 is end + 126, which lies between the previous
    // check at end + 100 and this one.
    m_game.Clock().Set(end + 130);
    m_game.Frames(3);
    EXPECT_EQ(asks, 2) << "then asks once more, when billing's own end has surely passed";
    m_game.Clock().Set(end + 1000);
    m_game.Frames(3);
    EXPECT_EQ(asks, 2);
    store.RestorePurchasesFinished.RemoveAll(this);
    store.RestorePurchasesFailed.RemoveAll(this);
}

TEST_F(SubscriptionTest, TheCardsInvitationNamesTheDaysLeftOrTheEndAndLeadsToTheCardInTheStore) {
    struct Case {
        int days;
        std::string header;
        std::string text;
        std::string button;
    };
    // The row with days left comes first because it closes its popup again; the expired row ends
    // in the store.
    for (const Case& row : {Case{3, "Running Out", "has 3 days left", "Renew"},
                            Case{0, "Expired", "Your card has run out", "To the Store"}}) {
        MonthlyCardUpsellPopup::ShowRoutine(*ManagerCollection::Get<SceneTransitionManager>(), row.days);
        Play("wait-for MonthlyCardUpsell/Panel/Buttons/Renew\nexpect MonthlyCardUpsell/Panel/Ribbon/Title \"" +
             row.header + "\"\nexpect MonthlyCardUpsell/Panel/Body/Message \"" + row.text +
             "\"\nexpect MonthlyCardUpsell/Panel/Buttons/Renew \"" + row.button + "\"");
        if (row.days == 0) {
            Play("unlock IAPStore\ntap MonthlyCardUpsell/Panel/Buttons/Renew\nwait-for Store/Panel\nwait 2\n"
                 "expect Store/Panel/Body/Scroll/Viewport/Content/MonthlyCard/Title \"Monthly Card\"");
            EXPECT_EQ(PurchaseManager::QueuedPosition(), PurchaseManager::StorePosition::Top) << "reached, then reset";
        } else {
            Play("back\nwait-gone MonthlyCardUpsell/Panel");
        }
    }
}

TEST_F(SubscriptionTest, AnInvitationOpenedByItsTypeAloneShowsTheDaysThatThePlayerHoldsNotEmptyTexts) {
    // Nothing held: each reads as run out.
    Play("open MonthlyCardUpsell\nexpect MonthlyCardUpsell/Panel/Ribbon/Title \"Expired\"\n"
         "expect MonthlyCardUpsell/Panel/Buttons/Renew \"To the Store\"\nback\nwait-gone MonthlyCardUpsell/Panel\n"
         "open MonthlySubUpsell\nexpect MonthlySubUpsell/Panel/Body/Message \"Your investment has ended\"\nback\n"
         "wait-gone MonthlySubUpsell/Panel");

    // A subscription with four days and a half to run counts the day begun.
    const double now = ZVKTime::ToTimestamp(ZVKTime::GetCurrentServerTime());
    // Four and a half days round up to five. Rounding the stamp shifts the end by 64 s at most,
    // far too little to change the day count.
    Subscriptions().AddSubscription(Record(now - 25 * 86400, now + 4.5 * 86400));
    Play("open MonthlySubUpsell\nexpect MonthlySubUpsell/Panel/Ribbon/Title \"Running Out\"\n"
         "expect MonthlySubUpsell/Panel/Body/Message \"has 5 days left\"\n"
         "expect MonthlySubUpsell/Panel/Buttons/Renew Renew");
}

TEST_F(SubscriptionTest, EachDayACardPaysSaysWhatIsLeftWarnsInTheLastWeekAndNoMoreDaysArePaidThanAreLeft) {
    MonthlyCardManager& cards = *ManagerCollection::Get<MonthlyCardManager>();
    cards.AddMonthly("MonthlyCard");
    const auto card = cards.GetMonthlyCard("MonthlyCard");
    ASSERT_TRUE(card);
    // Nine left and twelve days away make the remaining count the limit: the messages run from 8
    // down to 0.
    card->SetDailyRewardsRemaining(9);
    // Twelve days away: only the nine that were left are paid, each with a message of its own.
    Play("away " + std::to_string(12 * 86400 + 60));
    // A multiset keeps repeated texts, so a day paid twice would show up in the counts below.
    std::multiset<std::string> bodies;
    for (const InboxMessageRef& message : ManagerCollection::Get<InboxManager>()->AllMessages()) {
        // The inbox may hold other messages, and a message may carry no data, so the flag is
        // looked up only where data exists.
        const JsonValue* flag = message->Data() ? message->Data()->Find(InboxFields::MonthlyCardReward) : nullptr;
        if (flag && flag->AsString() == "Yes") {
            bodies.insert(IInboxMessageExtentions::Get(*message, InboxFields::Body, ""));
        }
    }
    EXPECT_EQ(bodies.size(), 9u);
    const std::string soon = " Your card runs out soon: top it up to keep the gems coming.";
    // These are the texts at the edges: 8 has no warning, 7 is the first with it, 1 takes the
    // singular, and 0 has an ending of its own.
    for (const std::string& body : {std::string("8 days remaining."), "7 days remaining." + soon,
                                    "2 days remaining." + soon, "1 day remaining." + soon,
                                    std::string("0 days remaining. Your card has run out. Top it up for thirty more "
                                                "days of gems.")}) {
        EXPECT_EQ(bodies.count(body), 1u) << body;
    }
    EXPECT_EQ(card->DailyRewardsRemaining(), 0);
    // Offline the server's time is not to be trusted, and a used-up card stays until it is.
    EXPECT_EQ(cards.GetMonthlyCard("MonthlyCard"), card);
}

} // namespace
} // namespace vusk::game
