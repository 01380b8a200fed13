/*
 * Checks the three analytics providers and the attribution manager against fake platform services
 * that write down what they are told. The fixture registers the component types and hands the
 * fakes to the engine, then a test spawns a component from YAML, sends it events or purchases and
 * reads the fake's lists. Events go in through Send and purchases through MonetisationEvent, and
 * the provider decides what reaches the service and in what form. Where a result depends on time
 * or on a posted message, the test runs the engine before it looks.
 */
#include "base/Format.h"
#include "support/EngineTest.h"
#include "vorlan/analytics/AmazonAnalyticsProvider.h"
#include "vorlan/analytics/AppsFlyerAnalyticsProvider.h"
#include "vorlan/analytics/AppsFlyerManager.h"
#include "vorlan/analytics/EngineAnalyticsProvider.h"
#include "vorlan/core/ConfigManager.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Takes a string rather than a char because the letters used here are two bytes long in UTF-8,
// which std::string(count, char) cannot repeat. The result has times letters, so 255 of them make
// 510 bytes.
std::string Repeat(std::string_view letter, int times) {
    std::string text;
    for (int index = 0; index < times; ++index) {
        text += letter;
    }
    return text;
}

/// The engine's service, refusing as not started until told otherwise.
struct EngineService final : platform::IEngineAnalytics {
    Result CustomEvent(std::string_view name, const Parameters& parameters) override {
        // The call is recorded before the result is returned, so refused tries count too. Only the
        // number of parameters is kept, which is enough to show that one was left out.
        calls.push_back(std::string(name) + " x" + std::to_string(parameters.size()));
        return result;
    }
    Result Transaction(std::string_view productId, Decimal amount, std::string_view currency, std::string_view receipt,
                       std::string_view signature) override {
        calls.push_back(Format("{0} {1} {2} [{3}] [{4}]", productId, amount.ToString(), currency, receipt, signature));
        return result;
    }
    void SetUserId(std::string_view) override {}
    void BeginExperiment(std::string_view) override {}
    void EndExperiment() override {}
    void StartTimer(std::string_view) override {}
    void StopTimer() override {}

    // Read anew at each call, so a test can change the answer between two tries of the same event.
    Result result = Result::Ok;
    std::vector<std::string> calls;
};

// Plays both the service and the manager that the service hands out, so events recorded on the
// manager land in the same object that the test holds. The counter goes up on each request for a
// manager, not only on the first.
struct CloudService final : platform::ICloudAnalytics, platform::ICloudAnalytics::Manager {
    void UseQuietSettings() override {}
    Manager* GetOrCreateManager(std::string_view, const Credentials&, std::string_view, const ManagerConfig&) override {
        ++managersMade;
        return this;
    }
    void PauseSession() override {}
    void ResumeSession() override {}
    void RecordEvent(const CustomEvent& event) override { events.push_back(event); }
    void RecordEvent(const MonetizationEvent& event) override { purchases.push_back(event); }

    int managersMade = 0;
    std::vector<CustomEvent> events;
    std::vector<MonetizationEvent> purchases;
};

struct AttributionService final : platform::IAttribution {
    void Initialise(std::string_view, std::string_view applicationId, std::string receiverNode) override {
        // Both values are joined into one text, so an empty string means that Initialise was never
        // called.
        initialised = std::string(applicationId) + " " + receiverNode;
    }
    void SetIsDebug(bool) override {}
    void Start() override { started = true; }
    void TrackInAppEvent(std::string_view name, const Values& values) override { events.emplace_back(name, values); }
    void ValidateAndTrackPurchase(std::string_view, std::string_view signature, std::string_view,
                                  std::string_view price, std::string_view currency, const Values&) override {
        purchases.push_back(Format("{0} {1} {2}", signature, price, currency));
    }

    std::string initialised;
    bool started = false;
    std::vector<std::pair<std::string, Values>> events;
    std::vector<std::string> purchases;
};

/// Puts an event of its own in the place of one, and hands the rest back as they came.
struct RenamingHandler final : AppsFlyerAppEventHandler {
    AnalyticEvent ProcessAppEvent(const AnalyticEvent& appEvent, bool& shouldSend) override {
        // The flag is written for each event, whatever it held before. An event other than
        // "Milestone" is returned unchanged with the flag false, so the handler alone does not let
        // it through.
        shouldSend = appEvent.Name() == "Milestone";
        return shouldSend ? AnalyticEvent("milestone_reached") : appEvent;
    }
};

class ProvidersTest : public test::EngineTest {
protected:
    // The fakes are member initialisers, so they exist before this body runs, and the services are
    // in place before a test spawns its first component.
    ProvidersTest() {
        m_engine->Types()
            .Add<EngineAnalyticsProvider, AmazonAnalyticsProvider, AppsFlyerAnalyticsProvider, RenamingHandler,
                 AppsFlyerManager, AppsFlyerVorlanCallbacks>();
        m_engine->Provide<platform::IEngineAnalytics>(m_engineService);
        m_engine->Provide<platform::ICloudAnalytics>(m_cloud);
        m_engine->Provide<platform::IAttribution>(m_attribution);
    }

    template <class T>
    T& Make(std::string yaml = "{}") {
        // Builds a one-component node from text such as "AmazonAnalyticsProvider: {}". The
        // reference points into the spawned node, so it is good only while that node lives.
        return *Spawn(engine::TypeOf<T>().name + ": " + yaml).template GetComponent<T>();
    }

    std::shared_ptr<EngineService> m_engineService = std::make_shared<EngineService>();
    std::shared_ptr<CloudService> m_cloud = std::make_shared<CloudService>();
    std::shared_ptr<AttributionService> m_attribution = std::make_shared<AttributionService>();
};

TEST_F(ProvidersTest, TheEngineProviderTriesSixTimesASecondApartWhileTheServiceHasNotStartedAndSendsNoReceipt) {
    auto& provider = Make<EngineAnalyticsProvider>();
    m_engineService->result = platform::IEngineAnalytics::Result::NotInitialized;
    // Two parameters go in and "x1" comes out: Amount is counted and Receipt is held back.
    provider.Send(AnalyticEvent("Real Purchase Success").AddString("Receipt", "r-1").AddInt("Amount", 1));
    // Six tries a second apart take about five seconds, so ten seconds would also reveal a
    // seventh.
    RunFor(10);
    EXPECT_EQ(m_engineService->calls, std::vector<std::string>(6, "Real Purchase Success x1"));

    m_engineService->calls.clear();
    // The service still refuses at this point, and the first try is made inside Send. The answer
    // changes only afterwards, which leaves one refused call and one accepted call. Setting Ok
    // before Send would leave a single call.
    provider.Send(AnalyticEvent("Only").AddString("Receipt", "r-2"));
    m_engineService->result = platform::IEngineAnalytics::Result::Ok;
    RunFor(3);
    // Refused once, then taken at the first retry and never tried again.
    EXPECT_THAT(m_engineService->calls, ElementsAre("Only x0", "Only x0"));

    m_engineService->calls.clear();
    // No transaction data yet, so the first transaction goes out with an empty receipt and
    // signature instead of being dropped. The float 4.99f is slightly below 4.99, yet the amount
    // has to read as exactly "4.99".
    ProductPurchase purchase{.productId = "gems_10", .price = 4.99f, .currencyCode = "EUR"};
    provider.MonetisationEvent(purchase, 1);
    purchase.transactionData.insert_or_assign("Receipt", "rc");
    purchase.transactionData.insert_or_assign("Signature", "sg");
    provider.MonetisationEvent(purchase, 1);
    EXPECT_THAT(m_engineService->calls, ElementsAre("gems_10 4.99 EUR [] []", "gems_10 4.99 EUR [rc] [sg]"));
}

TEST_F(ProvidersTest, TheCloudProviderMakesNumbersMetricsAndCutsLongTextsInto255Characters) {
    auto& provider = Make<AmazonAnalyticsProvider>();
    // The kind of the value decides where it goes, not its look: the integer 5 becomes the metric
    // 5.0, while the text "5" stays an attribute. A text of exactly 255 characters keeps its own
    // name. One of 256 is cut into a piece of 255 and a piece of 1, named with the suffixes 0 and
    // 1.
    provider.Send(AnalyticEvent("Progress")
                      .AddInt("Count", 5)
                      .AddString("Text", "5")
                      .Add("Flag", true)
                      .AddString("Whole", std::string(255, 'a'))
                      .AddString("Details", std::string(255, 'b') + "c")
                      .AddString("Name", Repeat("\u00e4", 255))
                      .AddString("Story", Repeat("\u00fc", 256)));
    provider.ResumeSession();
    ASSERT_EQ(m_cloud->events.size(), 1U);
    // Sending and resuming together ask for one manager, so the provider holds on to the first it
    // got.
    EXPECT_EQ(m_cloud->managersMade, 1);
    const auto& event = m_cloud->events[0];
    EXPECT_EQ(event.eventType, "Progress");
    EXPECT_THAT(event.metrics, ElementsAre(Pair("Count", 5.0)));
    // ElementsAre compares in order, so the attributes must also keep the order in which they were
    // added.
    EXPECT_THAT(event.attributes,
                ElementsAre(Pair("Text", "5"), Pair("Flag", "True"), Pair("Whole", std::string(255, 'a')),
                            Pair("Details0", std::string(255, 'b')), Pair("Details1", "c"),
                            // Characters count, not bytes: 255 letters of two bytes each are one piece.
                            Pair("Name", Repeat("\u00e4", 255)), Pair("Story0", Repeat("\u00fc", 255)),
                            Pair("Story1", "\u00fc")));

    // Without a TransactionId the purchase is not recorded at all. The same purchase goes through
    // once the id is there.
    ProductPurchase purchase{.productId = "gems_10", .price = 1.5f, .localisedPrice = "1,50 €", .currencyCode = "EUR"};
    provider.MonetisationEvent(purchase, 1);
    EXPECT_THAT(m_cloud->purchases, IsEmpty());
    purchase.transactionData.insert_or_assign("TransactionId", "T-7");
    provider.MonetisationEvent(purchase, 1);
    ASSERT_EQ(m_cloud->purchases.size(), 1U);
    EXPECT_EQ(m_cloud->purchases[0].transactionId, "T-7");
    EXPECT_EQ(m_cloud->purchases[0].store, "Google Play");
    // The numeric price is used, not the localised text "1,50 €". 1.5 has an exact binary form, so
    // the float compares equal without a tolerance.
    EXPECT_EQ(m_cloud->purchases[0].itemPrice, 1.5);
}

TEST_F(ProvidersTest, AttributionHearsTheListedEventsAndWhatTheHandlerLetsThroughAndCheckablePurchasesOnly) {
    // The provider and its handler sit on the same node, which is what the "." refers to.
    Spawn(R"yaml(
children:
  Attribution:
    AppsFlyerAnalyticsProvider: {eventsToTrack: [Listed], appEventHandler: .}
    RenamingHandler: {}
)yaml");
    auto& provider = *engine::Scenes::FindComponents<AppsFlyerAnalyticsProvider>().front();
    // The handler turns "Listed" down, yet it is sent, so being on the list is enough. "Milestone"
    // is not listed and passes by the handler alone, under the new name. "Other" has neither and
    // is dropped.
    provider.Send(AnalyticEvent("Listed").AddInt("Count", 2).Add("Flag", false));
    provider.Send(AnalyticEvent("Milestone"));
    provider.Send(AnalyticEvent("Other"));
    ASSERT_EQ(m_attribution->events.size(), 2U);
    EXPECT_EQ(m_attribution->events[0].first, "Listed");
    EXPECT_THAT(m_attribution->events[0].second, ElementsAre(Pair("Count", "2"), Pair("Flag", "False")));
    EXPECT_EQ(m_attribution->events[1].first, "milestone_reached");

    // A signature without PurchaseData cannot be validated, so the first call sends nothing. The
    // single entry in the list comes from the second call.
    ProductPurchase purchase{.productId = "gems_10", .price = 4.99f, .currencyCode = "USD"};
    purchase.transactionData.insert_or_assign("Signature", "sg");
    provider.MonetisationEvent(purchase, 1);
    purchase.transactionData.insert_or_assign("PurchaseData", "{}");
    provider.MonetisationEvent(purchase, 1);
    EXPECT_THAT(m_attribution->purchases, ElementsAre("sg 4.99 USD"));
}

TEST_F(ProvidersTest, WithoutItsSettingsTheAttributionServiceIsNeverStarted) {
    // The settings are cleared before the manager is made, since it takes its decision to start
    // while being spawned.
    ConfigManager::Instance().Clear();
    EXPECT_FALSE(Make<AppsFlyerManager>().IsStarted());
    EXPECT_TRUE(m_attribution->initialised.empty());
    EXPECT_FALSE(m_attribution->started);
}

TEST_F(ProvidersTest, TheConversionDataArrivesAsAMessageAndIsKeptWhenItIsAnObject) {
    // The config has to be set before the spawn, or the manager would stay unstarted as in the
    // test above. The node's name matters as well: it is passed to the service as the receiver,
    // and the messages below are addressed to it.
    ConfigManager::Instance().SetConfig(std::make_shared<AppsFlyerConfig>());
    Spawn("name: Attribution\nAppsFlyerManager: {}\nAppsFlyerVorlanCallbacks: {}");
    EXPECT_TRUE(m_attribution->started);
    EXPECT_EQ(m_attribution->initialised, "unknown Attribution");
    const auto manager = AppsFlyerManager::Instance();
    EXPECT_FALSE(manager->HasConversionData());

    engine::Scenes::PostMessage("Attribution", "onConversionDataSuccess",
                                R"({"campaign":"spring","media_source":"video"})");
    // A frame is run after each post, so that the message has been delivered before the result is
    // read.
    Frames(1);
    ASSERT_TRUE(manager->HasConversionData());
    EXPECT_EQ(manager->ConversionData()->Find("campaign")->AsString(), "spring");
    EXPECT_EQ(manager->ConversionData()->Find("media_source")->AsString(), "video");

    // Text that does not parse replaces what was there: the parsed data from the first message is
    // gone, while the raw text is still kept.
    engine::Scenes::PostMessage("Attribution", "onConversionDataSuccess", "not json");
    Frames(1);
    EXPECT_FALSE(manager->HasConversionData());
    EXPECT_EQ(manager->ConversionDataRaw(), "not json");
}

} // namespace
} // namespace vusk::Vorlan
