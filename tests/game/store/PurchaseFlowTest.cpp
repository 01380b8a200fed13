#include "BillingGameTest.h"
#include "base/Format.h"
#include "base/RecordSigning.h"
#include "desktop/services/FilePreferences.h"
#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/EventSystem.h"
#include "game/app/App.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/robustness/LongRuns.h"
#include "programs/drive/Targets.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/SaveNotices.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <iostream>
#include <random>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using desktop::LocalBilling;

/// A gem pack bought through the stand-in's sheet.
class PurchaseFlowTest : public BillingGameTest {
protected:
    static constexpr std::string_view PACK = "GemPack2";
    static constexpr double PACK_GEMS = 500;

    void Begin() { BillingGameTest::Begin(PACK); }
    static std::shared_ptr<Vorlan::StoreProduct> Pack() { return Product(PACK); }

    /// From the buy button to the sheet.
    void Buy() {
        Purchases().PurchaseProductWithReward(Pack(), PurchaseManager::LoadRewardFromProduct(*Pack()), std::nullopt,
                                              "store", false);
        ASSERT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }));
        Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5");
    }

    /// Paid at the sheet, and killed before the grant; started again.
    void PaidAndKilledBeforeTheGrant() {
        Buy();
        ASSERT_TRUE(Billing().ConfirmSheet());
        KillAndRestart();
        Begin();
    }
};

TEST_F(PurchaseFlowTest, AGemPackGoesFromTheSheetToTheGemsOnceAndIsConsumedAndKept) {
    Begin();
    EXPECT_EQ(Pack()->PurchaseInformation()->Pricing->GetLocalisedPrice(), "$4.99");
    const double before = Gems();
    // Whatever the game hears from billing, the ledger on disk holds already.
    std::vector<std::string> heard;
    const Tracked listener;
    Billing().OnMessage.Add(&listener, [&](const std::string&, const std::string& message) {
        if (message == "RequestPurchaseSuccess" || message == "RequestConsumeSuccess") {
            const JsonValue onDisk =
                JSON::Deserialise(ReadFile(m_dataFolder.Path() + "/" + std::string(LocalBilling::LEDGER_PATH)));
            const JsonArray* records = onDisk["records"].AsArray();
            const bool one = records && records->size() == 1;
            heard.push_back(message + (!one                                                 ? " missing"
                                       : (*records)[0]["consumed"].AsBool().value_or(false) ? " consumed"
                                                                                            : " paid"));
        }
    });
    Buy();
    Play("expect LocalBillingSheet/Panel/Price \"$4.99\"\nscreenshot billing-sheet.png\n"
         "tap LocalBillingSheet/Panel/Confirm\nwait-for ThankYou/Panel/Buttons/Continue\n"
         "expect ThankYou/Panel/Body/GemPack/Reward/Amount 500\nscreenshot thank-you.png\n"
         "tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    ASSERT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }));
    EXPECT_EQ(Pack()->PurchaseCount(), 1);
    ASSERT_TRUE(PlayUntil([&] { return heard.size() == 2; }, 5s));
    EXPECT_THAT(heard, testing::ElementsAre("RequestPurchaseSuccess paid", "RequestConsumeSuccess consumed"));
    // Reported once, at the price the sheet showed, and without the receipt.
    std::vector<JsonValue> purchases = PurchaseEvents();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["LocalisedPrice"].AsString(), "$4.99");
    EXPECT_EQ(purchases[0]["PreviousUI"].AsString(), "Base");
    EXPECT_EQ(purchases[0]["Category"].AsString(), Pack()->Category);
    EXPECT_FALSE(purchases[0].Find("Receipt"));

    Restart();
    // Analytics hear of the purchase and the logs tell of it, but its purchase token stays with billing.
    const std::string token = JSON::Deserialise(Ledger()[0].data)["purchaseToken"].AsString().value_or("");
    ASSERT_FALSE(token.empty());
    EXPECT_THAT(FilesHolding(token), testing::IsEmpty());
    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS) << "kept, and not granted again";
    EXPECT_EQ(PurchaseEvents().size(), 1u) << "nor reported again";

    // A cancelled sheet changes nothing.
    Buy();
    Play("tap LocalBillingSheet/Panel/Cancel\nwait-gone LocalBillingSheet/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_EQ(Ledger().size(), 1u);

    // The back key cancels the sheet as it would the store's own, and the game below never hears it: no exit
    // confirmation comes up behind it.
    Buy();
    Play("back\nwait-gone LocalBillingSheet/Panel\nwait 0.5\nexpect-popups");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_EQ(Ledger().size(), 1u);
}

// Nothing is saved while a purchase is under way, for as long as its sheet stays open; what was played up to it is
// saved as it begins, so that a kill meanwhile costs only the time under the sheet, where nothing can be played.
TEST_F(PurchaseFlowTest, WhatWasPlayedUpToAPurchaseIsSavedAsItBegins) {
    Begin();
    Profile::Instance()->SaveAll();
    m_game.Wait(15);
    const double began = m_game.Clock().UnixSeconds();
    Buy();
    m_game.Wait(10);
    const double killed = m_game.Clock().UnixSeconds();

    KillAndRestart();
    Begin();
    EXPECT_LT(Profile::Instance()->LastAwayEarnings().timeAway, killed - began + 1);
}

// An offer's chest is remembered from the sheet on, so that a late delivery still brings it; turned down on the sheet
// and then bought, it is the same purchase tried again, not a second purchase of a bought offer.
TEST_F(PurchaseFlowTest, AnOfferTurnedDownOnTheSheetAndThenBoughtIsGrantedOnceAndReportsNoDuplicate) {
    BillingGameTest::Begin("StarterPack");
    m_game.Wait(4);
    const double before = Gems();
    const std::string buy = "LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy";
    Play("start-offer first-time\nwait-for " + buy + "\nwait 0.5\ntap " + buy +
         "\nwait-for LocalBillingSheet/Panel/Cancel\nwait 0.5\ntap LocalBillingSheet/Panel/Cancel\n"
         "wait-gone LocalBillingSheet/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before);
    Play("wait-for " + buy + "\nwait 0.5\ntap " + buy +
         "\nwait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm");
    CollectPurchases();
    // A crash report of a duplicate is an error in the log too, which fails the test.
    EXPECT_EQ(Gems(), before + 300);
}

TEST_F(PurchaseFlowTest, TheStoreShowsTheServicesPricesAndABoughtDiscountPackAdvancesTheFeaturedOne) {
    Begin();
    const std::string content = "Store/Panel/Body/Scroll/Viewport/Content/";
    Play("tap BottomBar/Content/Buttons/Store\nwait-for " + content +
         "FeaturedSale/Button\nwait 1\n"
         "expect " +
         content + "FeaturedSale/Button \"$0.49\"\nexpect " + content +
         "FeaturedSale/OldPrice \"$0.99\"\n"
         "expect " +
         content + "FeaturedSale/Now\nexpect " + content +
         "Pack1/Button \"$4.99\"\n"
         "expect " +
         content +
         "Pack4/Button \"$49.99\"\nscreenshot store.png\n"
         "tap " +
         content +
         "FeaturedSale/Button\nwait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\n"
         "expect LocalBillingSheet/Panel/Price \"$0.49\"\ntap LocalBillingSheet/Panel/Confirm\n"
         "wait-for ThankYou/Panel/Buttons/Continue\ntap ThankYou/Panel/Buttons/Continue\nwait-gone "
         "ThankYou/Panel\nwait 1");
    EXPECT_EQ(Purchases().DiscoutLadderIndex(), 1);
    EXPECT_EQ(Gems(), 80);
    // The store's steps of the money funnel: seen, pressed, bought. The gems it paid name what was bought.
    const std::vector<int> steps = FunnelSteps("monetization");
    EXPECT_THAT(steps, testing::IsSupersetOf({2, 3, 4}));
    EXPECT_TRUE(std::ranges::is_sorted(steps));
    const std::vector<JsonValue> bought = PurchaseEvents();
    ASSERT_EQ(bought.size(), 1u);
    const std::vector<JsonValue> gained = AnalyticsEvents("CurrencyGained");
    ASSERT_FALSE(gained.empty());
    EXPECT_EQ(gained.back()["ExchangedFor"].AsString(), bought[0]["Type"].AsString());
    // The subscription on offer was seen in the store.
    std::vector<std::string> calls;
    for (const JsonValue& call : AnalyticsEvents("CTA Event")) {
        calls.push_back(call["ImpressionName"].AsString().value_or("") + " " +
                        call["CTA_Category"].AsString().value_or("") + " " +
                        call["CTA_SubCategory"].AsString().value_or(""));
    }
    EXPECT_THAT(calls, testing::Contains("Subscription Store ROW"));
    Play("expect " + content + "FeaturedSale/Title \"Pouch of Gems\"\nexpect " + content +
         "FeaturedSale/Button \"$2.50\"\nexpect " + content + "Pack1/Title \"Handful of Gems\"");
}

// Filled while the game cannot reach the service, the featured discount pack is grey; once the game is online and its
// prices come, the open store offers it again.
TEST_F(PurchaseFlowTest, TheFeaturedDiscountPackGreyedWhileOfflineCanBeBoughtOnceThePricesCome) {
    EndServer(SIGTERM);
    const std::string button = "Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale/Button";
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ntap BottomBar/Content/Buttons/Store\nwait-for " + button +
         "\nwait 1\nexpect " + button + "/Face/Disabled");
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Begin();
    Play("wait 1\nexpect " + button + " \"$0.49\"\nexpect-no " + button + "/Face/Disabled\ntap " + button +
         "\nwait-for LocalBillingSheet/Panel/Cancel\nexpect LocalBillingSheet/Panel/Price \"$0.49\"\nwait 0.5\n"
         "tap LocalBillingSheet/Panel/Cancel\nwait-gone LocalBillingSheet/Panel");
}

TEST_F(PurchaseFlowTest, TheSubscriptionsLinksAndItsButtonEachTakeAFingerOfTheirOwn) {
    Begin();
    const std::string row = "Store/Panel/Body/Scroll/Viewport/Content/Subscription/";
    Play("tap BottomBar/Content/Buttons/Store\nwait-for Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale/Button\n"
         "wait 1\nscroll-to " +
         row + "Terms\nwait 1");
    // The links sit under the subscribe button: a finger anywhere over one of the three must reach that one, and not
    // its neighbour or the row below.
    for (const char* target : {"Privacy", "Terms", "Button"}) {
        const engine::Node& node = drive::FindOne(row + target);
        const auto middle = drive::MiddleOf(node);
        ASSERT_TRUE(middle) << target;
        const engine::Canvas* canvas = node.GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float reach = (HitArea::MIN_TOUCH / 2 - 1) * canvas->ScaleFactor();
        for (const engine::Vec2 corner :
             {engine::Vec2{-1, -1}, engine::Vec2{1, -1}, engine::Vec2{-1, 1}, engine::Vec2{1, 1}}) {
            const engine::Node* hit = engine::Global<engine::EventSystem>().NodeAt(*middle + corner * reach);
            EXPECT_TRUE(hit && hit->IsWithin(node)) << target << " loses the corner " << corner.x << "," << corner.y
                                                    << " to " << (hit ? hit->Path() : "nothing");
        }
    }
}

// The purchase's analytics count it, and the counts are written on another thread: what a kill leaves of them after
// any frame is a whole file in which the count, the sum and the currency agree, and no goods stand on disk before the
// count that reports them.
TEST_F(PurchaseFlowTest, KilledAfterAnyFrameOfAPurchaseItsCountsAreWholeAndAheadOfItsGoods) {
    Begin();
    const double before = Gems();
    struct Kept {
        std::string preferences;
        bool granted = false;
    };
    std::vector<Kept> kept;
    const Tracked listener;
    const std::string path = m_dataFolder.Path() + "/preferences.txt";
    // The store writes its records as the frame ends, before this, so the gems in hand are the gems on disk.
    engine::Engine::Current().OnFrameEnded.Add(&listener, [&] {
        Kept state{ReadFile(path), Gems() > before};
        if (kept.empty() || kept.back().preferences != state.preferences || kept.back().granted != state.granted) {
            kept.push_back(std::move(state));
        }
    });
    Buy();
    ASSERT_TRUE(Billing().ConfirmSheet());
    CollectPurchases();
    ASSERT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }));
    m_game.Wait(1);
    engine::Engine::Current().OnFrameEnded.RemoveAll(&listener);
    ASSERT_EQ(Gems(), before + PACK_GEMS);

    const auto price = static_cast<float>(Pack()->PurchaseInformation()->Pricing->GetPrice().ToDouble());
    int lastCount = -1;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        SCOPED_TRACE(Format("state {0} of {1}", index, kept.size()));
        ::vusk::test::MemoryFileSystem files;
        files.Put("preferences.txt",
                  std::vector<std::uint8_t>(kept[index].preferences.begin(), kept[index].preferences.end()));
        const desktop::FilePreferences preferences(files);
        ASSERT_TRUE(preferences.HasKey("kvp:fv")) << "a whole file";
        const int count = preferences.GetInt("tr:10");
        ASSERT_TRUE(count == 0 || count == 1) << count;
        EXPECT_FLOAT_EQ(preferences.GetFloat("tr:11"), static_cast<float>(count) * price);
        EXPECT_EQ(preferences.GetString("tr:12").empty(), count == 0);
        if (kept[index].granted) {
            EXPECT_EQ(count, 1) << "goods on disk that no count reports";
        }
        lastCount = count;
    }
    EXPECT_EQ(lastCount, 1);
}

TEST_F(PurchaseFlowTest, KilledBetweenPayingAndTheGrantTheGoodsArriveOnceAtTheNextStart) {
    Begin();
    const double before = Gems();
    PaidAndKilledBeforeTheGrant();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }));
}

TEST_F(PurchaseFlowTest, AGrantWhoseConsumptionFailedIsNotGrantedAgainWhenBillingHandsItBack) {
    Begin();
    const double before = Gems();
    Switch("LocalBilling.FailConsume", true);
    Buy();
    Play("tap LocalBillingSheet/Panel/Confirm\nwait-for ThankYou/Panel/Buttons/Continue\n"
         "tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_FALSE(Ledger()[0].consumed);

    KillAndRestart();
    Switch("LocalBilling.FailConsume", false);
    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS) << "the stored order grants nothing the second time";
    EXPECT_TRUE(PlayUntil([this] { return Ledger()[0].consumed; })) << "but billing hears that it is done";
}

// A thank-you that cannot come to the front, here because one is open already beneath another popup, withholds
// nothing: the pack is granted and consumed all the same.
TEST_F(PurchaseFlowTest, APurchaseWhoseThankYouCannotOpenIsGrantedAndConsumedAllTheSame) {
    Begin();
    const double before = Gems();
    Scenes().ShowPopup(PopupType::ThankYou);
    Play("wait-for ThankYou/Panel\nwait 0.5");
    Scenes().ShowPopup(PopupType::ExitConfirmation);
    Play("wait-for ExitConfirmation/Panel/Buttons/Stay\nwait 0.5");
    Buy();
    ASSERT_TRUE(Billing().ConfirmSheet());
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }));
    EXPECT_EQ(PurchaseEvents().size(), 1u);
}

// A save notice, which comes up by itself, may come up over the thank-you in the frame in which it was asked for.
// Once the notice is put away, the thank-you shows the pack, and the purchase waits for it.
TEST_F(PurchaseFlowTest, AThankYouThatASaveNoticeCoveredAsItCameUpStillShowsThePack) {
    Begin();
    const double before = Gems();
    Buy();
    ASSERT_TRUE(Billing().ConfirmSheet());
    m_game.WaitUntil([] { return Scenes().IsLoadInProgress(); }, "the frame in which the thank-you is asked for");
    Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
    Play("wait-for ErrorMessage/Panel/Buttons/Back\nwait 1");
    EXPECT_THAT(Scenes().PopupStack(), testing::ElementsAre("ThankYou", "ErrorMessage"));
    EXPECT_TRUE(Purchases().IsProcessingTransaction()) << "the purchase waits for its thank-you";
    Play("tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage\nwait-for ThankYou/Panel/Buttons/Continue\n"
         "expect ThankYou/Panel/Body/GemPack/Reward/Amount 500\n"
         "tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
}

// Two purchases that billing reported as failed are handed over together by a restore, and ask for their thank-you in
// the same frame. The second takes the thank-you that the first opened: neither pack comes unseen, and both come once
// the player has seen it.
TEST_F(PurchaseFlowTest, TwoPurchasesHandedOverTogetherWaitForTheThankYouThatTheyShare) {
    Begin();
    const double before = Gems();
    Switch("LocalBilling.LateDelivery", true);
    for (int purchase = 0; purchase < 2; ++purchase) {
        Buy();
        Play("tap LocalBillingSheet/Panel/Confirm\nwait-gone LocalBillingSheet/Panel");
        ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    }
    Switch("LocalBilling.LateDelivery", false);
    Vorlan::StoreManager::Instance()->RestorePurchases();
    Play("wait-for ThankYou/Panel/Buttons/Continue\nwait 1\nexpect ThankYou/Panel/Body/GemPack/Reward/Amount 500");
    EXPECT_EQ(Gems(), before) << "neither pack before the thank-you is put away";
    Play("tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    EXPECT_TRUE(PlayUntil([before] { return Gems() == before + 2 * PACK_GEMS; }));
    EXPECT_TRUE(PlayUntil([] { return Consumed() == 2; }));
    m_game.Wait(1);
    EXPECT_EQ(Gems(), before + 2 * PACK_GEMS);
}

TEST_F(PurchaseFlowTest, APurchaseDeliveredAfterAReportedFailureIsGrantedOnce) {
    Begin();
    const double before = Gems();
    Switch("LocalBilling.LateDelivery", true);
    Buy();
    Play("tap LocalBillingSheet/Panel/Confirm\nwait-gone LocalBillingSheet/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before) << "reported as failed";
    Switch("LocalBilling.LateDelivery", false);
    Vorlan::StoreManager::Instance()->RestorePurchases();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    Vorlan::StoreManager::Instance()->RestorePurchases();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS);
}

// A purchase paid before a kill comes back while the game starts, and is parked until the store or an offer opens.
// Run again while another purchase is on the sheet, it must wait for that one and leave it its own context: what led
// to that purchase goes with it to analytics.
TEST_F(PurchaseFlowTest, AParkedPurchaseRunAgainWhileAnotherIsOnTheSheetWaitsForItAndLeavesItItsOwn) {
    Begin();
    const double before = Gems();
    PaidAndKilledBeforeTheGrant();
    ASSERT_TRUE(Purchases().HasPendingTransactions()) << "handed back while the game started";

    const PurchaseManager::PurchaseAnalyticsData analytics{"store", "ParkedProbe", PurchaseManager::CTACategory::Store,
                                                           ""};
    Purchases().PurchaseProductWithChest(Product("GemPack1"), nullptr, std::nullopt, analytics, false);
    ASSERT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }));
    Purchases().FixIncompletedTransactions();
    m_game.Wait(1);
    EXPECT_NE(Scenes().CurrentPopupType(), PopupType::ThankYou) << "the parked one waits for it";
    Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm");
    CollectPurchases();

    EXPECT_EQ(Gems(), before + PACK_GEMS + 80) << "each granted once";
    EXPECT_TRUE(PlayUntil([] { return Consumed() == 2; }));
    const std::vector<JsonValue> calls = AnalyticsEvents("CTA Event");
    EXPECT_TRUE(std::ranges::any_of(calls, [](const JsonValue& call) {
        return call["ImpressionName"].AsString() == "ParkedProbe" && call["CountType"].AsString() == "Conversion";
    })) << "the purchase on the sheet was reported with what led to it";
}

TEST_F(PurchaseFlowTest, AForgedCancelledOrForeignRecordInTheLedgerGrantsNothing) {
    Begin();
    const double before = Gems();
    m_game.Close();
    const std::string key = ReadFile(std::string(VUSK_CONTENT_DIR) + "/online/billing-stand-in-key.pem");
    const auto record = [](std::string package, int state, std::string order) {
        return R"({"packageName":")" + package + R"(","orderId":")" + order +
               R"(","productId":"com.vorlan.vusk.play.gempack2","developerPayload":"","type":"inapp","purchaseState":)" +
               std::to_string(state) + R"(,"purchaseTime":1,"purchaseToken":"t)" + order + R"("})";
    };
    JsonArray records;
    const auto add = [&](const std::string& data, const std::string& signature) {
        JsonObject entry;
        entry["data"] = data;
        entry["signature"] = signature;
        entry["consumed"] = false;
        records.push_back(std::move(entry));
    };
    add(record("com.vorlan.vusk.play", 0, "forged"),
        SignRecord(key, record("com.vorlan.vusk.play", 0, "other")).value());
    add(record("com.vorlan.vusk.play", 1, "cancelled"),
        SignRecord(key, record("com.vorlan.vusk.play", 1, "cancelled")).value());
    add(record("com.vorlan.vusk.play", 2, "refunded"),
        SignRecord(key, record("com.vorlan.vusk.play", 2, "refunded")).value());
    add(record("com.elsewhere", 0, "foreign"), SignRecord(key, record("com.elsewhere", 0, "foreign")).value());
    JsonObject ledger;
    ledger["nextOrder"] = 10;
    ledger["records"] = std::move(records);
    std::filesystem::create_directories(m_dataFolder.Path() + "/billing");
    std::ofstream(m_dataFolder.Path() + "/" + std::string(LocalBilling::LEDGER_PATH))
        << JSON::Serialise(JsonValue(ledger));

    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(Pack()->PurchaseCount(), 0);
}

// A purchase whose record the service did not sign, as the game sees it, is refused as it arrives: nothing is granted
// and nothing consumed, and handed back at the next start it is passed over.
TEST_F(PurchaseFlowTest, ALivePurchaseSignedWithAnotherKeyIsRefusedAndNeitherGrantedNorConsumed) {
    Begin();
    const double before = Gems();
    m_game.Close();
    // An Ed25519 key that is not the one the game trusts.
    std::ofstream(m_dataFolder.Path() + "/" + std::string(LocalBilling::KEY_PATH))
        << "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIM/CfqZSn1RUqMv6MNz6frugPe6ChGk7Du/gw8hx+fJ1\n"
           "-----END PRIVATE KEY-----\n";
    Begin();
    Buy();
    ASSERT_TRUE(Billing().ConfirmSheet());
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    m_game.Wait(1);
    ASSERT_EQ(Ledger().size(), 1u) << "paid at the sheet";
    ASSERT_FALSE(Ledger()[0].signature.empty()) << "signed, but not by the service's key";
    EXPECT_EQ(Gems(), before);
    EXPECT_FALSE(Ledger()[0].consumed);
    EXPECT_EQ(Pack()->PurchaseCount(), 0);
    EXPECT_TRUE(PurchaseEvents().empty());

    Restart();
    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before);
    EXPECT_FALSE(Ledger()[0].consumed);
}

// Purchases at random, from a seed: confirmed or cancelled at the sheet, refused by billing, granted but left
// unconsumed, reported as failed and delivered later, handed back by queries that fail now and then, and the game
// killed at any frame on the way. At every step the gems in hand are no more than the packs paid for, and once billing
// works again and the game has started anew they are exactly those packs, each order consumed. The long run by hand
// sets VUSK_PURCHASE_STEPS (10,000) and VUSK_PURCHASE_SEED.
TEST_F(PurchaseFlowTest, RandomPurchasesFailuresAndKillsGrantExactlyWhatTheLedgerWasPaidFor) {
    const int steps = ::vusk::test::FromEnvironment("VUSK_PURCHASE_STEPS", 30);
    const int seed = ::vusk::test::FromEnvironment("VUSK_PURCHASE_SEED", 1);
    std::mt19937 dice(static_cast<std::uint32_t>(seed));
    const auto chance = [&](int percent) { return static_cast<int>(dice() % 100) < percent; };
    Begin();
    const double start = Gems();
    const auto paidFor = [&] { return start + PACK_GEMS * static_cast<double>(Ledger().size()); };
    const auto setSwitches = [](bool failPurchase, bool failConsume, bool late, bool failQuery) {
        Switch("LocalBilling.FailPurchase", failPurchase);
        Switch("LocalBilling.FailConsume", failConsume);
        Switch("LocalBilling.LateDelivery", late);
        Switch("LocalBilling.FailQuery", failQuery);
    };
    // Until nothing is in hand, the thank-you closed as a player closes it, and what billing hands back while the
    // game plays (parked until the store opens) run as the store runs it.
    const auto settle = [&] {
        for (int round = 0; round < 50; ++round) {
            // Billing answers a frame or more after it is asked.
            m_game.Wait(0.3);
            Purchases().FixIncompletedTransactions();
            PlayUntil(
                [] {
                    return Scenes().CurrentPopupType() == PopupType::ThankYou || Purchases().HasPendingTransactions() ||
                           !Purchases().IsProcessingTransaction();
                },
                10s);
            if (Scenes().CurrentPopupType() == PopupType::ThankYou) {
                Play("wait-for ThankYou/Panel/Buttons/Continue\ntap ThankYou/Panel/Buttons/Continue\n"
                     "wait-gone ThankYou/Panel");
            } else if (!Purchases().HasPendingTransactions() && !Purchases().IsProcessingTransaction()) {
                return;
            }
        }
    };
    int sheets = 0;
    int cancels = 0;
    int kills = 0;
    int conflicts = 0;
    // A kill can leave the cloud's copy behind this device's by what the copies' measures of progress do not count,
    // the gems and the time played: the game then asks which to keep, and the player keeps this device's, whose gems
    // show the purchases.
    const auto restart = [&] {
        KillAndRestart();
        PlayUntil(
            [] {
                return App::CurrentLoadStep() == App::LoadStep::Completed ||
                       !drive::FindShown("CloudConflict/Panel/Body/Columns/Device/Keep").empty();
            },
            30s);
        if (!drive::FindShown("CloudConflict/Panel/Body/Columns/Device/Keep").empty()) {
            ++conflicts;
            Play("tap CloudConflict/Panel/Body/Columns/Device/Keep\ntap Confirm/Panel/Buttons/Yes\n"
                 "wait-gone CloudConflict/Panel");
        }
        Begin();
    };
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(Format("step {0} of seed {1}", step, seed));
        setSwitches(chance(8), chance(15), chance(10), chance(10));
        Purchases().PurchaseProductWithReward(Pack(), PurchaseManager::LoadRewardFromProduct(*Pack()), std::nullopt,
                                              "store", false);
        // The purchase begins in a later frame: the sheet opens, or billing refuses it and the purchase ends.
        m_game.Frames(3);
        PlayUntil([] { return Billing().IsSheetOpen() || !Purchases().IsProcessingTransaction(); }, 10s);
        if (Billing().IsSheetOpen()) {
            ++sheets;
            if (chance(15)) {
                ++cancels;
                Billing().CancelSheet();
            } else {
                Billing().ConfirmSheet();
            }
        }
        if (chance(4)) {
            const int frames = static_cast<int>(dice() % 40);
            m_game.Frames(frames);
            ++kills;
            try {
                restart();
            } catch (const std::exception& failure) {
                FAIL() << "killed " << frames << " frames after the sheet at step " << step << " of seed " << seed
                       << ", the game did not start again: " << failure.what() << " (at the step "
                       << static_cast<int>(App::CurrentLoadStep()) << " of its start, under the popup "
                       << static_cast<int>(Scenes().CurrentPopupType()) << ")\n"
                       << Play("screen");
            }
        } else {
            settle();
            if (chance(10)) {
                Vorlan::StoreManager::Instance()->RestorePurchases();
                settle();
            }
        }
        ASSERT_LE(Gems(), paidFor()) << "granted more than was paid for";
    }
    // The switches are the game's preferences, which a kill may take back: they are set again once it has started.
    restart();
    setSwitches(false, false, false, false);
    for (int round = 0; round < 3; ++round) {
        Vorlan::StoreManager::Instance()->RestorePurchases();
        settle();
    }
    std::cout << "seed " << seed << ", " << steps << " steps: " << Ledger().size() << " orders paid of " << sheets
              << " sheets, " << cancels << " cancelled, " << kills << " kills, " << conflicts << " cloud conflicts\n";
    EXPECT_EQ(Gems(), paidFor()) << Ledger().size() << " orders";
    EXPECT_EQ(Consumed(), Ledger().size());
}

} // namespace
} // namespace vusk::game
