#include "base/Json.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/SubscriptionManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

std::shared_ptr<Subscription> Record(double start, double expiry) {
    JsonObject data;
    data["start_timestamp"] = start;
    data["expiry_timestamp"] = expiry;
    const JsonValue period(std::move(data));
    return Subscription::ConstructFromDataTree("InvestmentScheme", "receipt", &period);
}

class SubscriptionTest : public test::GameTest {
protected:
    void SetUp() override { Play("wait-ready"); }
    static SubscriptionManager& Subscriptions() { return *ManagerCollection::Get<SubscriptionManager>(); }
};

TEST_F(SubscriptionTest, APeriodHoldsFromAMinuteBeforeItsStartToAMinuteAfterItsEndOnStampsRoundedAsFloats) {
    // Held as single-precision floats, a start of 1,700,000,050 s becomes 1,700,000,000 s.
    const auto record = Record(1'700'000'050, 1'702'592'000);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->StartTimeStamp(), 1'700'000'000.0f);
    const DateTime start = record->StartTime();
    const DateTime end = record->ExpiryTime();
    struct Case {
        DateTime now;
        bool active;
    };
    for (const Case& row : {Case{start.AddSeconds(-60), true}, Case{start.AddSeconds(-61), false},
                            Case{end.AddSeconds(59), true}, Case{end.AddSeconds(60), false}}) {
        EXPECT_EQ(record->IsActive(row.now), row.active) << (row.now - start).TotalSeconds();
    }
    EXPECT_FALSE(Subscription::ConstructFromDataTree("InvestmentScheme", "", nullptr));
}

TEST_F(SubscriptionTest, ARecordWhosePeriodHasPassedIsRaisedAsInactiveAndMakesNobodyAnInvestor) {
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
    EXPECT_EQ(Subscriptions().Subscriptions().size(), 1u);
    SubscriptionManager::SubscriptionChanged().RemoveAll(this);
}

} // namespace
} // namespace vusk::game
