/*
 * Makes tracking calls and compares the events, counters and marks that come of them. The fixture
 * spawns the analytics hub with a provider that appends each event to one list, so tests read the
 * events by their place in the order of sending. Counters and once-only marks go to stores that
 * the fixture provides as fakes, and a test can set a mark beforehand or read it afterwards. The
 * attribution and social network classes are called directly, without the hub between.
 */
#include "game/analytics/Tracking.h"
#include "base/Format.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/EconomyTracking.h"
#include "game/analytics/KeyCache.h"
#include "game/analytics/SessionTracking.h"
#include "game/analytics/TrackingHelper.h"
#include "game/analytics/TrackingStorage.h"
#include "game/analytics/ZVKAppsFlyerProcessor.h"
#include "game/app/App.h"
#include "game/events/LeaderboardDailyReward.h"
#include "game/rewards/chests/Chest.h"
#include "platform/IAnalyticsServices.h"
#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreProduct.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Pair;
using Vorlan::AnalyticEvent;
using Vorlan::KeyValueStorage;
using FunnelType = FunnelData::FunnelType;
using Context = EconomyTracking::Context;

/// Keeps every event that the hub hands it.
struct KeepingProvider final : Vorlan::AnalyticsProvider {
    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent& analyticEvent) override { Sent().push_back(analyticEvent); }
    void MonetisationEvent(const Vorlan::ProductPurchase&, int) override {}

    // The provider is built from scene text and the tests hold no pointer to it, so the list is
    // kept in an engine global that both sides can reach.
    static std::vector<AnalyticEvent>& Sent() { return engine::Global<std::vector<AnalyticEvent>>(); }
};

struct SocialEvents final : platform::ISocialAppEvents {
    void LogAppEvent(std::string_view name) override { logged.emplace_back(name); }
    std::vector<std::string> logged;
};

// Attributes hold values of several types; each is formatted to text, so an int 5 is compared as
// "5". A missing attribute gives "(none)", which tells it from one that is present but empty.
std::string Text(const AnalyticEvent& event, std::string_view name) {
    const AnalyticEvent::Attribute* value = event.Attributes().Find(name);
    return value ? std::visit([](const auto& held) { return Format("{0}", held); }, *value) : "(none)";
}

/// The hub with one provider that keeps what it is given, and the stores that tracking writes to.
class TrackingTest : public test::EngineTest {
protected:
    TrackingTest() {
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        m_engine->Provide<engine::IPreferences>(m_preferences);
        m_engine->Provide<platform::ISocialAppEvents>(m_social);
        // The types have to be registered before the Spawn below, which finds Analytics and
        // KeepingProvider by their names in the text. The services are provided before either.
        m_engine->Types().Add<Vorlan::Analytics, KeepingProvider, Tracking, ZVKFBAnalyticsProvider>();
        // The hub's list names its provider by the child object, Keeper, which is spawned along
        // with it.
        Spawn("Analytics: {providers: [Keeper]}\nchildren:\n  Keeper: {KeepingProvider: {}}");
    }

    /// A tracking manager with these funnels.
    Tracking& MakeTracking(std::string_view funnels) {
        // Doubled braces come out of Format as single ones: for "[]" the text is "Tracking:
        // {funnelData: {version: 3, funnelDefinitions: []}}". The version 3 is what funnel events
        // must carry.
        return *Spawn(Format("Tracking: {{funnelData: {{version: 3, funnelDefinitions: {0}}}}}", funnels))
                    .GetComponent<Tracking>();
    }

    static std::vector<AnalyticEvent>& Sent() { return KeepingProvider::Sent(); }

    // A funnel event is listed with its step, such as "funnel.nuf 0"; an event without Progression
    // is listed by name alone.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const AnalyticEvent& event : Sent()) {
            names.push_back(event.Name() +
                            (event.Attributes().Find("Progression") ? " " + Text(event, "Progression") : ""));
        }
        return names;
    }

    // Held here as well as by the engine, so that a test can see what was really written and not
    // just what tracking has in memory.
    std::shared_ptr<test::FakePreferences> m_preferences = std::make_shared<test::FakePreferences>();
    std::shared_ptr<SocialEvents> m_social = std::make_shared<SocialEvents>();
};

TEST(KeyCache, ComposesEachKeyOnceAndHandsOutTheSameString) {
    KeyCache<int, std::string, std::string> three("ov:", ":");
    const std::string& key = three.GetKey(3, std::string_view("x"), std::string_view("y"));
    EXPECT_EQ(key, "ov:3:x:y");
    // The addresses are compared, not the texts: the second call must return the stored string and
    // not compose an equal one.
    EXPECT_EQ(&three.GetKey(3, std::string_view("x"), std::string_view("y")), &key);
    KeyCache<int, int> two("", ".");
    EXPECT_EQ(two.GetKey(2, 5), "2.5");
    KeyCache<int> one("ch");
    // The separator stands between parts and not after the prefix, so a key of one part has none.
    EXPECT_EQ(one.GetKey(7), "ch7");
}

TEST_F(TrackingTest, CountersLiveInMemoryUntilAFlushWritesEveryOneOfThem) {
    using Value = TrackingStorage::OverallValue;
    // Reading a value that was never stored yields 0 and also takes it into memory, from where the
    // flush writes it as "tr:40".
    EXPECT_EQ(TrackingStorage::GetInt(Value::LevelEnds), 0);
    TrackingStorage::SetInt(Value::PurchaseCount, 4);
    // The new count is in memory alone so far; the preferences have no such key until the flush.
    EXPECT_FALSE(m_preferences->HasKey("tr:10"));
    // The sum is 0.30000000000000004 as a double, not 0.3. If the stored text had fewer digits,
    // the exact comparison after the flush would fail.
    const double awkward = 0.1 + 0.2;
    TrackingStorage::SetDouble(
        TrackingStorage::GetOverallCurrencyKey(Currency::PremiumCurrency, TrackingStorage::CurrencyChange::Spend),
        awkward);
    TrackingStorage::Flush();
    // The default that was read is written too.
    EXPECT_EQ(m_preferences->GetInt("tr:40", -1), 0);
    EXPECT_EQ(m_preferences->GetInt("tr:10"), 4);
    // Doubles are stored as text, under the overall key with "tr:" before it.
    EXPECT_EQ(std::stod(m_preferences->GetString("tr:ov:13:cs:pm")), awkward);

    // Raid keys and event points have no key of their own, and share one total.
    EXPECT_EQ(TrackingStorage::GetOverallCurrencyKey(Currency::RaidKeyCurrency, TrackingStorage::CurrencyChange::Gain),
              "ov:13:cg:");
    // Both currencies must return the very same string, so a gain of either lands in the one
    // total.
    EXPECT_EQ(
        &TrackingStorage::GetOverallCurrencyKey(Currency::PVEPointsCurrency, TrackingStorage::CurrencyChange::Gain),
        &TrackingStorage::GetOverallCurrencyKey(Currency::RaidKeyCurrency, TrackingStorage::CurrencyChange::Gain));

    // The last screen is the one before the newest: after Missions and then Store it is Missions.
    TrackingPreviousScreen::SetLastScreen("Missions");
    TrackingPreviousScreen::SetLastScreen("Store");
    EXPECT_EQ(TrackingPreviousScreen::GetLastScreen(), "Missions");
}

/// The price that a billing service tells.
struct FixedPrice final : Vorlan::IPurchaseInformation {
    // The number has a point and the localised text a comma. The event must carry the text as the
    // billing service tells it.
    Decimal GetPrice() const override { return *Decimal::Parse("4.99"); }
    std::string GetLocalisedPrice() const override { return "4,99 €"; }
    std::string GetCurrencyCode() const override { return "EUR"; }
};

TEST_F(TrackingTest, APurchaseIsCountedAtThePriceOfTheWayItWasBoughtAndOneNeverPricedIsNot) {
    using Value = TrackingStorage::OverallValue;
    // An empty list of funnels is enough here; the manager has to exist for the tracking calls
    // that follow.
    MakeTracking("[]");
    Vorlan::StoreProduct product;
    product.Identifier = "GemPack1";
    product.Category = "Gems";
    const OrderedMap<std::string, std::string> data{{"TransactionId", "order-7"}, {"Receipt", "proof"}};

    // The product has no way of purchase yet, so no price can be found: nothing is sent and the
    // count stays 0.
    Tracking::TrackPurchaseAnalytics(product, "gems.small", std::nullopt, "proof", {}, {}, "Base", std::nullopt, data);
    EXPECT_THAT(Names(), Not(Contains("Real Purchase Success")));
    EXPECT_EQ(TrackingStorage::GetInt(Value::PurchaseCount), 0);

    Vorlan::Purchasing entry;
    // This identifier equals the one in the purchase call, which is how the entry and its price
    // are found.
    entry.GooglePlay = "gems.small";
    entry.Pricing = std::make_shared<FixedPrice>();
    product.ProductPurchasing().push_back(entry);
    Tracking::TrackPurchaseAnalytics(product, "gems.small", std::nullopt, "proof", {}, {}, "Base", std::nullopt, data);
    ASSERT_THAT(Names(), Contains("Real Purchase Success"));
    // The success event is the last one sent, so the tracked purchase adds nothing after it.
    const AnalyticEvent& event = Sent().back();
    EXPECT_EQ(Text(event, "Type"), "gems.small");
    EXPECT_EQ(Text(event, "Category"), "Gems");
    EXPECT_EQ(Text(event, "CurrencyCode"), "EUR");
    EXPECT_EQ(Text(event, "LocalisedPrice"), "4,99 €");
    EXPECT_EQ(Text(event, "TransactionId"), "order-7") << "from the store's record when the purchase names none";
    EXPECT_EQ(Text(event, "SubscriptionType"), "0");
    EXPECT_EQ(Text(event, "PreviousUI"), "Base");
    // The count is raised before the event is filled, so the first purchase already reports 1.
    // Spending totals work alike.
    EXPECT_EQ(Text(event, "ov:PurchaseCount"), "1");
    EXPECT_EQ(Text(event, "ov:PurchaseCurrency"), "EUR");
    EXPECT_EQ(m_preferences->GetInt("tr:10"), 1) << "stored at once";
}

TEST_F(TrackingTest, FunnelStepsOnlyRiseAndEachIsSentOnce) {
    MakeTracking("[{type: Monsters, id: monsters}, {type: Monetization, id: money}, {type: FirstTimeOffer, id: fto},"
                 " {type: LTEAcquire, id: 'lte.', repeatable: true}, {type: Boot, id: boot, enabled: false}]");
    // The highest step reached is kept under "str:fnl" and the funnel's type. From 2, step 5 is
    // sent and stored, and step 4 after it is dropped.
    KeyValueStorage::SetValue("str:fnlMonsters", 2);
    Tracking::SendFunnelEvent(FunnelType::Monsters, 5);
    Tracking::SendFunnelEvent(FunnelType::Monsters, 4);
    Tracking::SendFunnelEvent(FunnelType::Boot, 1);
    for (int press = 0; press < 3; ++press) {
        // The same action moves on with each press: the first sends step 4, the second step 5 and
        // the third nothing.
        Tracking::SendButtonActionEvent(FunnelType::Monetization, Tracking::Button::ButtonActionSucceeds);
    }
    Tracking::SendFunnelEvent(FunnelType::FirstTimeOffer, 3, 0, "offer_17");
    // The id becomes part of the event's name, "lte." and "pet_pig". The second id comes at the
    // same step 0 and sends nothing.
    Tracking::SendFunnelEvent(FunnelType::LTEAcquire, 0, 0, "pet_pig");
    Tracking::SendFunnelEvent(FunnelType::LTEAcquire, 0, 0, "pet_cat");

    EXPECT_THAT(Names(), ElementsAre("funnel.monsters 5", "funnel.money 4", "funnel.money 5", "funnel.fto 3",
                                     "funnel.lte.pet_pig 0"));
    EXPECT_EQ(Text(Sent()[0], "Version"), "3");
    EXPECT_EQ(Text(Sent()[0], "AdditionalInformation"), "(none)");
    // This funnel reports its type here and not the id "offer_17" that was passed.
    EXPECT_EQ(Text(Sent()[3], "AdditionalInformation"), "FirstTimeOffer");
    EXPECT_EQ(KeyValueStorage::GetValue<int>("str:fnlMonsters"), 5);
}

TEST_F(TrackingTest, TheFirstStartSendsUserInfoAndStepZeroOfEachFunnelButNotOfASwitchedOffBootFunnel) {
    // The preference switches the boot funnel off although its definition is in the list, so
    // neither its step 0 nor the step 1 below is sent.
    m_preferences->SetInt(FunnelData::ENABLE_BOOT_FUNNEL, 0);
    Tracking& tracking = MakeTracking("[{type: Boot, id: boot}, {type: NUF, id: nuf}]");
    tracking.Initialise();
    // The second call stands for a later start: User Info and step 0 must not be sent again.
    tracking.Initialise();
    Tracking::SendFunnelEvent(FunnelType::Boot, 1);
    EXPECT_THAT(Names(), ElementsAre("User Info", "funnel.nuf 0"));
    EXPECT_EQ(Text(Sent()[1], "AdditionalInformation"), "APP_START");
    EXPECT_THAT(Sent()[0].Attributes(), Contains(Key("publisherID")));
    tracking.Shutdown();
}

TEST_F(TrackingTest, AGemSpendIsReportedWithItsReasonAndTotalsWhileFrequentReasonsAreOnlyCounted) {
    // The third argument is the balance after the change: 10, then 5, 3, 13 and 33. A change of 0
    // sends nothing.
    EconomyTracking::CurrencySpent(Currency::PremiumCurrency, 0, 10, Context::Quick_Revive, "");
    EconomyTracking::CurrencySpent(Currency::PremiumCurrency, 5, 5, Context::Quick_Revive, "");
    // Room is one of the frequent reasons: these 2 gems send no event but still go into the total.
    EconomyTracking::CurrencySpent(Currency::PremiumCurrency, 2, 3, Context::Room, "");
    EconomyTracking::CurrencyGained(Currency::PremiumCurrency, 10, 13, Context::Missions, "");
    EconomyTracking::CurrencyGained(Currency::PremiumCurrency, 20, 33, Context::Missions, "halloween;261031");
    ASSERT_EQ(Sent().size(), 3U);
    const AnalyticEvent& spent = Sent()[0];
    EXPECT_EQ(spent.Name(), "CurrencySpent");
    EXPECT_EQ(Text(spent, "CurrencyType"), "PremiumCurrency");
    EXPECT_EQ(Text(spent, "Amount"), "5");
    EXPECT_EQ(Text(spent, "ExchangedFor"), "Quick_Revive");
    EXPECT_EQ(Text(spent, "ov:Spent"), "5");
    // This is the first gain's event, and it shows 5 + 2 = 7 spent, the unreported 2 among them.
    // The gains run 10, then 10 + 20 = 30.
    EXPECT_EQ(Text(Sent()[1], "ov:Spent"), "7");
    EXPECT_EQ(Text(Sent()[1], "ov:Gained"), "10");
    EXPECT_EQ(Text(Sent()[2], "ov:Gained"), "30");
    // The last argument of the gain comes out as the event's LTEID.
    EXPECT_EQ(Text(Sent()[2], "LTEID"), "halloween;261031");
    // The common block closes every one of them.
    EXPECT_THAT(spent.Attributes(), Contains(Key("ov:LevelStarts")));
    EXPECT_EQ(Text(spent, "MediaSource"), "Unknown");

    // These hold the detail for the next reason text: a purchase is named by its product id alone,
    // while FOMO keeps its own name and has the id added.
    EconomyTracking::LastIAPId() = "gems_500";
    EconomyTracking::AdditionalContextId() = "rare_troll";
    EXPECT_EQ(EconomyTracking::GetContextString(Context::IAP), "gems_500");
    EXPECT_EQ(EconomyTracking::GetContextString(Context::FOMO), "FOMO_rare_troll");
}

TEST_F(TrackingTest, AChestIsReportedOnceAndTournamentRewardsByTier) {
    auto content = std::make_shared<RewardContent>();
    // A chest is known by this identifier, so the second report below, with the same one, is
    // dropped.
    content->SetChestRewardIdentifier(Chest::NextChestRewardIdentifier());
    const auto chest =
        std::make_shared<FakeChest>(content, Context::Missions, ChestType::Golden, "chest_gold", ChestMode::Free);
    EconomyTracking::ChestGained(*chest, 1, Context::Missions);
    EconomyTracking::ChestGained(*chest, 1, Context::Missions);
    ASSERT_EQ(Sent().size(), 1U);
    EXPECT_EQ(Text(Sent()[0], "CurrencyType"), "chest_gold");

    Sent().clear();
    std::vector<LeaderboardDailyReward> rewards(3);
    for (int index = 0; index < 3; ++index) {
        // The tiers are 2, 2 and 5. Rewards of one tier are reported together, which makes two
        // events with the amounts 2 and 1.
        rewards[index].Tier = index < 2 ? 2 : 5;
        // All three share the chest that was reported above; that must not keep the tier events
        // from being sent.
        rewards[index].SetChest(chest);
    }
    EconomyTracking::DailyRewardsGained(rewards, Context::LeaderboardChest);
    ASSERT_EQ(Sent().size(), 2U);
    EXPECT_EQ(Text(Sent()[0], "CurrencyType"), "Leaderboard_Daily_Tier_2");
    EXPECT_EQ(Text(Sent()[0], "Amount"), "2");
    EXPECT_EQ(Text(Sent()[1], "CurrencyType"), "Leaderboard_Daily_Tier_5");
    EXPECT_EQ(Text(Sent()[1], "Amount"), "1");
}

TEST_F(TrackingTest, ACallToActionCountsItsImpressionsAndConversionsAfterEachEvent) {
    using CTA = CTAAnalyticGenerator;
    // Each event carries the counts from before itself, and is counted afterwards. The impression
    // shows 0 0 0, the conversion 1 1 0 and the second impression 1 1 1; the stored counts end at
    // 2 and 1.
    CTA::SendWheelIVIEvent(CTA::CountType::Impression);
    CTA::SendWheelIVIEvent(CTA::CountType::Conversion);
    CTA::SendWheelIVIEvent(CTA::CountType::Impression);
    // This pair of category and subcategory sends nothing, so the seven calls make six events and
    // the one for Prestige is at index 3.
    CTA::SendSubscriptionEvent(CTA::CTACategory::IAP, CTA::SubscriptionSubCategory::ROW, CTA::CountType::Impression);
    CTA::SendSubscriptionEvent(CTA::CTACategory::Prestige, CTA::SubscriptionSubCategory::ROW,
                               CTA::CountType::Impression);
    CTA::SendWheelRespinCompletionMultiplierEvent(CTA::CountType::Impression, 3);
    CTA::CourierPopupIVIEvent(CTA::CountType::Impression, PresentDefinition::IVISpellType::None, false);

    ASSERT_EQ(Sent().size(), 6U);
    const auto counts = [](const AnalyticEvent& event) {
        return Format("{0} {1} {2} {3}", Text(event, "CountType"), Text(event, "ImpressionsThisSession"),
                      Text(event, "ov:ImpressionCount"), Text(event, "ov:ConversionCount"));
    };
    EXPECT_EQ(counts(Sent()[0]), "Impression 0 0 0");
    EXPECT_EQ(counts(Sent()[1]), "Conversion 1 1 0");
    EXPECT_EQ(counts(Sent()[2]), "Impression 1 1 1");
    EXPECT_EQ(Text(Sent()[0], "CTA_SubCategory"), "Gacha");
    EXPECT_EQ(Text(Sent()[3], "CTA_Category"), "Prestige");
    EXPECT_EQ(Text(Sent()[4], "ImpressionName"), "Wheel_IVI_Completion_respin_3x");
    // The spell None adds no name, so the text ends in its underscore.
    EXPECT_EQ(Text(Sent()[5], "ImpressionName"), "Courier_popup_to_IVI_");
    EXPECT_EQ(KeyValueStorage::GetValue<int>("cta_impression_Wheel_to_IVI"), 2);
    EXPECT_EQ(KeyValueStorage::GetValue<int>("cta_conversion_Wheel_to_IVI"), 1);
}

TEST_F(TrackingTest, AttributionGetsEachMilestoneOncePerInstallation) {
    ZVKAppsFlyerProcessor processor;
    // Puts the outcome in one word or two: "send" or "keep" for the flag, then the name that comes
    // out, then "+" if attributes are left.
    const auto process = [&](const AnalyticEvent& event) {
        // Starts as false, so "send" appears just where the processor sets the flag itself.
        bool send = false;
        const AnalyticEvent out = processor.ProcessAppEvent(event, send);
        return (send ? "send " : "keep ") + out.Name() + (out.Attributes().size() ? "+" : "");
    };
    const AnalyticEvent unlock =
        AnalyticEvent("Progress").AddString("ProgressionType", "Environments").AddString("ProgressAchieved", "3");
    // Has the same number as the unlock above but another type of progress, and must pass
    // unchanged and unsent.
    const AnalyticEvent rooms =
        AnalyticEvent("Progress").AddString("ProgressionType", "Rooms").AddString("ProgressAchieved", "3");
    const AnalyticEvent finalStep = AnalyticEvent("funnel.nuf").AddString("AdditionalInformation", "BOSSROOM_MADETECH");
    App::SetConsumableShouldSend(true);
    // A braced list is evaluated from left to right, so the calls run in the written order. That
    // matters, as the second of each repeated event depends on the mark that the first one left.
    EXPECT_THAT(
        (std::vector{process(unlock), process(unlock), process(rooms),
                     process(AnalyticEvent("IVICompleted").AddInt("ov:Sessions", 2)),
                     process(AnalyticEvent("app_opening")), process(AnalyticEvent("app_opening")), process(finalStep),
                     process(finalStep), process(AnalyticEvent("LevelStart").AddString("Mode", "PvP")),
                     process(AnalyticEvent("LevelStart").AddString("Mode", "AI")),
                     process(AnalyticEvent("nufcompleted").AddInt("Step", 44))}),
        ElementsAre("send environment_unlock_3", "keep Progress+", "keep Progress+", "send IVICompleted",
                    "send app_opening", "keep app_opening", "send BOSSROOM_MADETECH", "keep funnel.nuf+",
                    "send pvp_raid_start", "keep LevelStart+", "send nufcompleted+"));
    // The mark of a sent unlock ends in the environment's number, so each environment has a mark
    // of its own.
    EXPECT_TRUE(KeyValueStorage::GetValue<bool>("vusk:af:ev:pr:3"));
}

TEST_F(TrackingTest, TheSocialNetworkHearsOfEachNewLocationOnceAndOfTheLastTutorialStep) {
    ZVKFBAnalyticsProvider provider;
    const AnalyticEvent unlock =
        AnalyticEvent("Progress").AddString("ProgressionType", "Environments").AddString("ProgressAchieved", "2");
    provider.Send(unlock);
    // The first call set the mark for environment 2, so this one logs nothing.
    provider.Send(unlock);
    provider.Send(AnalyticEvent("Progress").AddString("ProgressionType", "Rooms").AddString("ProgressAchieved", "4"));
    provider.Send(AnalyticEvent("funnel.nuf").AddString("AdditionalInformation", "APP_START"));
    // The last step is logged under the network's own event name, while APP_START, an earlier step
    // of the same funnel, is not logged.
    provider.Send(AnalyticEvent("funnel.nuf").AddString("AdditionalInformation", "BOSSROOM_MADETECH"));
    EXPECT_THAT(m_social->logged, ElementsAre("environment_unlock_2", "fb_mobile_tutorial_completion"));
    // The marks have another prefix than those of attribution, so one service having heard of an
    // unlock does not silence the other.
    EXPECT_TRUE(KeyValueStorage::GetValue<bool>("vusk:fb:ev:pr:2"));
}

TEST_F(TrackingTest, ProgressThatKeepsItsHighestIsSentOnlyWhenItRises) {
    MakeTracking("[]");
    // The highest so far runs 3, 3, 5, 5: the first 3 and the 5 are sent, the repeated 3 and the
    // lower 4 are not.
    for (const int rooms : {3, 3, 5, 4}) {
        Tracking::TrackProgress(Tracking::ProgressionType::Rooms, "room_x", rooms);
    }
    Tracking::TrackProgress(Tracking::ProgressionType::PlayerLevel, {}, 2);
    // The player level keeps no highest value, so an equal one is sent again.
    Tracking::TrackProgress(Tracking::ProgressionType::PlayerLevel, {}, 2);
    // Relics keep the subtype that was passed; rooms report None although "room_x" was given.
    Tracking::TrackProgress(Tracking::ProgressionType::Relics, "relic_1", 4);
    std::vector<std::string> sent;
    for (const AnalyticEvent& event : Sent()) {
        sent.push_back(Text(event, "ProgressionType") + " " + Text(event, "ProgressionSubType") + " " +
                       Text(event, "ProgressAchieved"));
    }
    EXPECT_THAT(sent, ElementsAre("Rooms None 3", "Rooms None 5", "PlayerLevel None 2", "PlayerLevel None 2",
                                  "Relics relic_1 4"));
    // The highest count is in the preferences already, without a flush in this test.
    EXPECT_EQ(m_preferences->GetInt("tr:ru:max"), 5);
}

TEST_F(TrackingTest, TheCohortIsTheFirstSessionsStartWrittenWithATwelveHourClock) {
    AnalyticEvent event("x");
    // 17:05 must come out as 05:05, with nothing to tell afternoon from morning. Whoever reads the
    // cohorts has to expect that form, so a change to a 24-hour clock would split them.
    KeyValueStorage::SetValue(SessionTracking::FIRST_SESSION_TIME, DateTime(2024, 3, 3, 17, 5, 0, DateTimeKind::Utc));
    SessionTracking::Instance()->ActivateSession(true);
    TrackingHelper::AddOveralls(event);
    EXPECT_EQ(Text(event, "ov:Cohort"), "2024-03-03 05:05:00");
    // Nothing has been bought, so the currency is left out altogether and not sent empty.
    EXPECT_THAT(event.Attributes(), Not(Contains(Key("ov:PurchaseCurrency"))));
    EXPECT_EQ(Text(event, "AdCampaign"), "Unknown");
}

TEST_F(TrackingTest, SessionsCountFromTheBootAndEachPauseEndsOneOnceTheGameIsThere) {
    // The boot opens the first session and the first active day, and its time is stored both as
    // the first start and as the latest.
    SessionTracking::Boot();
    SessionTracking& sessions = *SessionTracking::Instance();
    EXPECT_EQ(KeyValueStorage::GetValue<int>(SessionTracking::SESSION_COUNT), 1);
    EXPECT_EQ(KeyValueStorage::GetValue<int>(SessionTracking::ACTIVE_DAYS), 1);
    EXPECT_EQ(KeyValueStorage::GetValue<DateTime>(SessionTracking::FIRST_SESSION_TIME),
              KeyValueStorage::GetValue<DateTime>(SessionTracking::LAST_SESSION_START_TIME));
    // There is no earlier session to measure from, which gives 0.
    EXPECT_EQ(sessions.SecondsBetweenSessions(), 0);

    // Before the game scene is there, the boot's session goes on.
    m_engine->SetPaused(true);
    m_engine->SetPaused(false);
    EXPECT_EQ(sessions.SessionCount(), 1);

    // From here on a pause ends the session and the return opens the next.
    SessionTracking::BootFinished();
    RunFor(60);
    m_engine->SetPaused(true);
    RunFor(30);
    m_engine->SetPaused(false);
    RunFor(90);
    // The gap is the 30 seconds paused, not the 90 played since. The tolerance of half a second
    // allows for the length of frames.
    EXPECT_NEAR(sessions.SecondsBetweenSessions(), 30, 0.5);
    m_engine->SetPaused(true);
    // The sessions of 60 and 90 seconds make 150, without the 30 between them. The pause just
    // before is needed, as it ends the second session and adds its time.
    EXPECT_NEAR(KeyValueStorage::GetValue<double>(SessionTracking::TOTAL_SESSION_TIME), 150, 0.5);
    // The boot opened one session and the return a second; the last pause ends a session but opens
    // none.
    EXPECT_EQ(KeyValueStorage::GetValue<int>(SessionTracking::SESSION_COUNT), 2);
    // Both sessions fall on the same day, which counts once.
    EXPECT_EQ(KeyValueStorage::GetValue<int>(SessionTracking::ACTIVE_DAYS), 1);
    // The current session came from a return, so it is no longer the cold boot's.
    EXPECT_FALSE(sessions.IsColdBoot());
}

} // namespace
} // namespace vusk::game
