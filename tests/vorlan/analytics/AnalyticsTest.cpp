/*
 * Tests how an analytics node passes events, purchases and session changes on to its providers,
 * one of which throws. The providers write what they hear into one shared list, so a test can
 * compare a single ordered record. That list holds names and not attributes, which are checked on
 * the event objects after being turned into text.
 */
#include "vorlan/analytics/Analytics.h"
#include "base/Format.h"
#include "engine/content/TypeRegistry.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// Writes down what it is asked, under its node's name.
struct RecordingProvider : AnalyticsProvider {
    void ResumeSession() override { Calls().push_back(Name() + " resume"); }
    void PauseSession() override { Calls().push_back(Name() + " pause"); }
    void Send(const AnalyticEvent& analyticEvent) override { Calls().push_back(Name() + " " + analyticEvent.Name()); }
    void MonetisationEvent(const ProductPurchase& purchase, int quantity) override {
        Calls().push_back(Name() + " " + purchase.productId + " x" + std::to_string(quantity));
    }

    // One list for all the providers, so that the order between them shows and not just the order
    // within each.
    static std::vector<std::string>& Calls() { return engine::Global<std::vector<std::string>>(); }
};

// Throws before writing anything, so its events and purchases leave no entry. It inherits the
// session calls, which are still recorded under its name.
struct BrokenProvider final : RecordingProvider {
    void Send(const AnalyticEvent& /*analyticEvent*/) override { throw std::runtime_error("no network"); }
    void MonetisationEvent(const ProductPurchase& /*purchase*/, int /*quantity*/) override {
        throw std::runtime_error("no store");
    }
};

class AnalyticsTest : public test::EngineTest {
protected:
    AnalyticsTest() {
        // The types have to be known before the template below names them. The broken provider
        // stands in the middle, so that a loop that stopped at its failure would miss "Last".
        m_engine->Types().Add<Analytics, RecordingProvider, BrokenProvider>();
        Spawn(R"yaml(
Analytics: {providers: [First, Broken, Last]}
children:
  First: {RecordingProvider: {}}
  Broken: {BrokenProvider: {}}
  Last: {RecordingProvider: {}}
)yaml");
    }

    static std::vector<std::string>& Calls() { return RecordingProvider::Calls(); }

    static std::vector<std::pair<std::string, std::string>> Texts(const AnalyticEvent& event) {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& [name, value] : event.Attributes()) {
            // An attribute holds one of several types; formatting whichever it is lets numbers and
            // strings be compared alike, 2.5 as "2.5".
            texts.emplace_back(name, std::visit([](const auto& held) { return Format("{0}", held); }, value));
        }
        return texts;
    }
};

TEST_F(AnalyticsTest, EveryProviderHearsTheEventEvenAfterOneHasFailed) {
    Analytics::Event("Prestige").AddInt("Count", 0).AddString("Empty", "").Add("Count", 2).Send();
    EXPECT_THAT(Calls(), ElementsAre("First Prestige", "Last Prestige"));
    // "Count" is given as 0 and then as 2.5, and one attribute with 2.5 remains. The empty string
    // leaves no attribute at all.
    EXPECT_THAT(Texts(AnalyticEvent("x").AddInt("Count", 0).AddString("Empty", "").AddDouble("Count", 2.5)),
                ElementsAre(Pair("Count", "2.5")));
}

TEST_F(AnalyticsTest, APurchaseIsToldToEveryProviderOnceAndBecomesAnEvent) {
    ProductPurchase purchase{.productId = "gems_10", .category = "Gems", .price = 1.99f, .currencyCode = "NZD"};
    // A purchase outside a limited-time offer has no details, and is no error.
    testing::internal::CaptureStderr();
    const std::optional<AnalyticEvent> event = Analytics::ProductPurchasedEvent(purchase);
    // Fetching the captured text also ends the capture, so later output reaches stderr again.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("Details value was null")));
    // The list has no "Real Purchase Success" entry: the event is handed back to the caller and
    // not sent to the providers.
    EXPECT_THAT(Calls(), ElementsAre("First gems_10 x1", "Last gems_10 x1"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Name(), "Real Purchase Success");
    // 1.99f widened to a double is about 1.9900000095, and those extra digits must not show in the
    // price.
    EXPECT_THAT(Texts(*event),
                ElementsAre(Pair("Type", "gems_10"), Pair("Category", "Gems"), Pair("Amount", "1"),
                            Pair("Price", "1.99"), Pair("CurrencyCode", "NZD"), Pair("SubscriptionType", "0")));

    // The same purchase, now with its optional fields filled in, gives an event with further
    // attributes.
    purchase.transactionData.insert_or_assign("TransactionId", "T-1");
    purchase.lteId = "halloween";
    purchase.pricingType = "Store";
    purchase.purchaseDetails = "halloween_chest";
    const std::optional<AnalyticEvent> later = Analytics::ProductPurchasedEvent(purchase);
    EXPECT_EQ(*later->Attributes().Find("TransactionId"), AnalyticEvent::Attribute(std::string("T-1")));
    EXPECT_EQ(*later->Attributes().Find("Details"), AnalyticEvent::Attribute(std::string("halloween_chest")));
    // The pricing type travels under the name "PreviousUI", as the last attribute.
    EXPECT_THAT(Texts(*later).back(), Pair("PreviousUI", "Store"));

    // Both purchases above left entries, which would hide whether the empty one is told to
    // anybody.
    Calls().clear();
    // A purchase with nothing filled in gives no event, and no provider hears of it.
    EXPECT_FALSE(Analytics::ProductPurchasedEvent(ProductPurchase{}));
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(AnalyticsTest, SessionsFollowTheFocus) {
    m_engine->SetFocus(false);
    m_engine->SetFocus(true);
    // The record opens with a pause, so spawning the providers has not itself resumed a session.
    // Both changes go through the providers in their listed order.
    EXPECT_THAT(Calls(), ElementsAre("First pause", "Broken pause", "Last pause", "First resume", "Broken resume",
                                     "Last resume"));
}

} // namespace
} // namespace vusk::Vorlan
