#include "BillingGameTest.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/inbox/InboxManager.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/offers/views/SubscriptionItems.h"

#include <gmock/gmock.h>

#include <cmath>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view CONTENT = "Store/Panel/Body/Scroll/Viewport/Content/";
constexpr int DAY = 86400;

std::string Item(std::string_view path) {
    return std::string(CONTENT) + std::string(path);
}

/// Monthly cards and the subscription, bought by taps in the store through the stand-in's sheet, and their days
/// counted by the server's clock.
class SubscriptionPurchaseTest : public BillingGameTest {
protected:
    /// Opens the store at an item, runs the checks, and buys it through the sheet.
    void BuyInStore(std::string_view item, std::string_view button, const std::string& checks = "") {
        Play("unlock IAPStore\nwait-for BottomBar/Content/Buttons/Store\ntap "
             "BottomBar/Content/Buttons/Store\nwait-for " +
             Item("FeaturedSale/Button") + "\nwait 1\nscroll-to " + Item(button) + "\nwait 1\n" + checks + "tap " +
             Item(button) + "\nwait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\nscreenshot buy-" +
             std::string(item) +
             ".png\ntap LocalBillingSheet/Panel/Confirm\nwait-for ThankYou/Panel/Buttons/Continue\n"
             "tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    }

    /// Time passes on the server and on the device alike, with the game minimised; the billing stand-in keeps the
    /// device's time.
    void PassTime(int seconds) {
        ASSERT_EQ(m_server->Command({"clock", "+" + std::to_string(seconds) + "s"}), 0);
        Play("away " + std::to_string(seconds));
    }

    /// A gem pack paid and reported as failed, then a card bought up to its thank-you, where its days are in hand;
    /// `atThankYou` runs there, and then billing hands the pack over. The gems before.
    double LatePackAndACardInHand(const std::string& atThankYou = "") {
        Begin("MonthlyCard");
        EXPECT_TRUE(PlayUntil([] {
            const auto pack = Product("GemPack2");
            return pack && pack->PurchaseInformation() && pack->PurchaseInformation()->Pricing;
        }));
        const double gems = Gems();
        Switch("LocalBilling.LateDelivery", true);
        Purchases().PurchaseProduct(Product("GemPack2"), PurchaseManager::PurchaseAnalyticsData{}, false);
        EXPECT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }));
        Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm\n"
             "wait-gone LocalBillingSheet/Panel");
        EXPECT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
        Switch("LocalBilling.LateDelivery", false);
        EXPECT_EQ(Gems(), gems) << "reported as failed";

        Purchases().PurchaseProduct(Product("MonthlyCard"), PurchaseManager::PurchaseAnalyticsData{}, false);
        EXPECT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }));
        Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm\n"
             "wait-for ThankYou/Panel/Buttons/Continue\n" +
             atThankYou);
        EXPECT_TRUE(Cards().GetMonthlyCard("MonthlyCard")) << "the card's days are in hand";
        Vorlan::StoreManager::Instance()->RestorePurchases();
        return gems;
    }

    /// Killed while the card is still in hand, the next start pays the pack and the card once each.
    void KillAndExpectEachOnce(double gems) {
        for (const auto& record : Ledger()) {
            const JsonValue data = JSON::Deserialise(record.data);
            if (data["productId"].AsString().value_or("").find("monthly") != std::string::npos) {
                ASSERT_FALSE(Purchases().WasGranted(data["orderId"].AsString().value_or("")))
                    << "the kill comes while the card is in hand";
            }
        }
        KillAndRestart();
        Begin("MonthlyCard");
        ExpectEachOnce(gems);
    }

    /// The pack's gems and the card's, and the card's thirty days; both consumed.
    void ExpectEachOnce(double gems) {
        CollectPurchases();
        EXPECT_EQ(Gems(), gems + 500 + 300);
        ASSERT_TRUE(Cards().GetMonthlyCard("MonthlyCard"));
        EXPECT_EQ(Cards().GetMonthlyCard("MonthlyCard")->DailyRewardsRemaining(), 30);
        EXPECT_TRUE(PlayUntil([this] { return Ledger().size() == 2 && Consumed() == 2; }));
    }

    static MonthlyCardManager& Cards() { return *ManagerCollection::Get<MonthlyCardManager>(); }
    static int CardMessages() {
        int count = 0;
        for (const InboxMessageRef& message : ManagerCollection::Get<InboxManager>()->AllMessages()) {
            const JsonValue* flag = message->Data() ? message->Data()->Find(InboxFields::MonthlyCardReward) : nullptr;
            count += flag && flag->AsString() == "Yes" ? 1 : 0;
        }
        return count;
    }
    static double GoldPerSecond() {
        return ManagerCollection::Get<CurrencyGeneratorManager>()->CalculateTotalMultipliedOutputPerSecond(
            MultiplierTypes::OnlineSpellOrTrophy);
    }
};

TEST_F(SubscriptionPurchaseTest, ACardBoughtThreeDaysAgoHasPaidThreeChestsThroughTheInboxAndShowsTwentySevenLeft) {
    Begin("MonthlyCard");
    const double gems = Gems();
    BuyInStore("card", "MonthlyCard/Button");
    // The card's gems at once come in a chest.
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1.2\ntap ChestSummary/Backdrop\nwait 1.4\n"
         "tap ChestSummary/Backdrop\nwait 0.8\ntap ChestSummary/Backdrop\nwait 0.8\ntap ChestSummary/Backdrop\n"
         "wait-for Summary/Continue\nwait 0.6\ntap Summary/Continue\nwait-gone ChestSummary\nwait 1");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), gems + 300);
    const auto card = Cards().GetMonthlyCard("MonthlyCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->DailyRewardsRemaining(), 30);
    const DateTime bought = card->ProcessedTime();
    Play("scroll-to " + Item("MonthlyCard/Remaining/Days/Amount") + "\nexpect-exactly " +
         Item("MonthlyCard/Remaining/Days/Amount") + " 30\nscreenshot card-held.png\nback\nwait-gone Store/Panel");
    EXPECT_EQ(CardMessages(), 0) << "nothing is due before a day has passed";

    // The first day falls due while the game runs, and the game is killed just after it was paid: it is neither paid
    // again nor lost.
    // The server's clock runs in real time: the day falls due a few seconds after the game comes back.
    PassTime(static_cast<int>((bought.AddDays(1) - ZVKTime::GetCurrentServerTime()).TotalSeconds()) - 4);
    EXPECT_EQ(CardMessages(), 0);
    ASSERT_TRUE(PlayUntil([] { return CardMessages() == 1; }, 20s));
    m_game.Frames(2);
    KillAndRestart();
    Begin("MonthlyCard");
    m_game.Wait(2);
    EXPECT_EQ(CardMessages(), 1);
    ASSERT_TRUE(Cards().GetMonthlyCard("MonthlyCard"));
    EXPECT_EQ(Cards().GetMonthlyCard("MonthlyCard")->DailyRewardsRemaining(), 29);

    // Three days and an hour after the purchase, three chests have come and 27 days are left.
    PassTime(2 * DAY + 3605);
    ASSERT_TRUE(PlayUntil([] { return CardMessages() == 3; }, 10s)) << CardMessages();
    const auto paid = Cards().GetMonthlyCard("MonthlyCard");
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->DailyRewardsRemaining(), 27);
    EXPECT_EQ(paid->NextRewardTime(), bought.AddDays(4));
    Play("tap BottomBar/Content/Buttons/Store\nwait-for " + Item("FeaturedSale/Button") + "\nwait 1\nscroll-to " +
         Item("MonthlyCard/Remaining/Days/Amount") + "\nwait 0.5\nexpect-exactly " +
         Item("MonthlyCard/Remaining/Days/Amount") + " 27\nexpect " +
         Item("MonthlyCard/Remaining/Collect/Face/Normal") + "\nscreenshot card-27.png");
}

TEST_F(SubscriptionPurchaseTest, AWeekBeforeItEndsTheStoresCollectOpensTheCardsChestsAndThenTheReminderToRenew) {
    Begin("MonthlyCard");
    BuyInStore("card", "MonthlyCard/Button");
    CollectPurchases();
    ASSERT_TRUE(Cards().GetMonthlyCard("MonthlyCard"));
    Play("back\nwait-gone Store/Panel");

    // Twenty-four days on, away from the game, which then starts afresh.
    ASSERT_EQ(m_server->Command({"clock", "+" + std::to_string(24 * DAY + 3600) + "s"}), 0);
    Restart();
    Begin("MonthlyCard");
    ASSERT_TRUE(PlayUntil([] { return CardMessages() == 24; })) << CardMessages();
    ASSERT_EQ(Cards().GetMonthlyCard("MonthlyCard")->DailyRewardsRemaining(), 6);

    // The store's Collect opens the waiting chests one after another; once they are shown, the card's last days are
    // recalled with an invitation to renew.
    Play("unlock IAPStore\ntap BottomBar/Content/Buttons/Store\nwait-for " + Item("FeaturedSale/Button") +
         "\nwait 1\nscroll-to " + Item("MonthlyCard/Remaining/Collect") + "\nwait 0.5\nexpect-exactly " +
         Item("MonthlyCard/Remaining/Days/Amount") + " 6\ntap " + Item("MonthlyCard/Remaining/Collect"));
    ASSERT_TRUE(PlayUntil([] { return Scenes().CurrentPopupType() == PopupType::ChestSummary; })) << "a chest opens";
    for (int tap = 0; tap < 400 && Scenes().CurrentPopupType() != PopupType::MonthlyCardUpsell; ++tap) {
        if (Scenes().CurrentPopupType() != PopupType::ChestSummary) {
            m_game.Wait(0.5);
        } else if (Play("screen").find("Summary/Continue") != std::string::npos) {
            Play("wait 0.6\ntap Summary/Continue\nwait-gone Summary/Continue");
        } else {
            Play("wait 0.8\ntap ChestSummary/Backdrop");
        }
    }
    EXPECT_EQ(CardMessages(), 0) << "every day's chest was collected";
    ASSERT_EQ(Scenes().CurrentPopupType(), PopupType::MonthlyCardUpsell);
    Play("wait 1\nexpect MonthlyCardUpsell 6\nscreenshot card-upsell.png");
}

TEST_F(SubscriptionPurchaseTest, ACardHandedBackAfterAKillIsGrantedOnceThoughTheGameIsKilledAgainAsItsChestCloses) {
    Begin("MonthlyCard");
    const double gems = Gems();
    Purchases().PurchaseProduct(Product("MonthlyCard"), PurchaseManager::PurchaseAnalyticsData{}, false);
    ASSERT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }));
    ASSERT_TRUE(Billing().ConfirmSheet());
    KillAndRestart();
    Begin("MonthlyCard");
    const std::string order = JSON::Deserialise(Ledger().at(0).data)["orderId"].AsString().value_or("");

    // Billing hands the paid card back; its chest is opened, and the game dies while the chest's screen goes, the
    // card's gems collected and its order not yet kept.
    Purchases().FixIncompletedTransactions();
    ASSERT_TRUE(PlayUntil([] { return Scenes().CurrentPopupType() == PopupType::ThankYou; }, 10s));
    Play("wait-for ThankYou/Panel/Buttons/Continue\ntap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return Scenes().CurrentPopupType() == PopupType::ChestSummary; }, 10s));
    for (int tap = 0; tap < 20 && Play("screen").find("Summary/Continue") == std::string::npos; ++tap) {
        Play("wait 0.8\ntap ChestSummary/Backdrop");
    }
    Play("wait 0.6\ntap Summary/Continue");
    m_game.Frames(2);
    ASSERT_EQ(Gems(), gems + 300) << "collected";
    ASSERT_FALSE(Purchases().WasGranted(order)) << "the kill comes before the order is kept";
    KillAndRestart();

    Begin("MonthlyCard");
    CollectPurchases();
    EXPECT_EQ(Gems(), gems + 300);
    ASSERT_TRUE(Cards().GetMonthlyCard("MonthlyCard"));
    EXPECT_EQ(Cards().GetMonthlyCard("MonthlyCard")->DailyRewardsRemaining(), 30);
    EXPECT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }));
}

// Two purchases at once: while a card's goods are in hand, at its thank-you, billing hands over a gem pack that it had
// reported as failed. Whether the pack is granted then or parked under the welcome-back message, the card's days must
// not be saved without the order that paid for them, nor the pack's gems before the card's save: after a kill, each
// arrives once at the next start.
TEST_F(SubscriptionPurchaseTest, APackGrantedWhileACardIsInHandSavesNeitherAndAKillPaysEachOnce) {
    const double gems = LatePackAndACardInHand();
    Play("tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return Scenes().CurrentPopupType() == PopupType::ChestSummary; }, 10s));
    ASSERT_TRUE(PlayUntil([gems] { return Gems() == gems + 500; }, 10s)) << "the pack is granted meanwhile";
    m_game.Wait(1);
    KillAndExpectEachOnce(gems);
}

// Left to run, the pack is stored with the card, and billing hears of it only then.
TEST_F(SubscriptionPurchaseTest, APackGrantedWhileACardIsInHandIsStoredAndConsumedWithTheCard) {
    const double gems = LatePackAndACardInHand();
    Play("tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([gems] { return Gems() == gems + 500; }, 10s));
    m_game.Wait(1);
    EXPECT_EQ(Consumed(), 0u) << "the pack waits for the card";
    ExpectEachOnce(gems);
    Restart();
    Begin("MonthlyCard");
    ExpectEachOnce(gems);
}

TEST_F(SubscriptionPurchaseTest, APackParkedUnderTheWelcomeBackWhileACardIsInHandSavesNothingAndAKillPaysEachOnce) {
    const double gems = LatePackAndACardInHand("open WelcomeBackMessage\n");
    ASSERT_TRUE(PlayUntil([] { return Purchases().HasPendingTransactions(); }, 10s)) << "the pack waits";
    // Long enough for the save that comes every twenty seconds.
    m_game.Wait(31);
    KillAndExpectEachOnce(gems);
}

TEST_F(SubscriptionPurchaseTest, TheSubscriptionGivesItsBuffAndCrownSurvivesARestartAndLapsesAtItsExpiry) {
    Begin("InvestmentScheme");
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    const double gold = GoldPerSecond();
    ASSERT_GT(gold, 0);
    EXPECT_FALSE(SubscriptionManager::AnyAreActive());
    BuyInStore("subscription", "Subscription/Button",
               "expect " + Item("Subscription/Price") + " \"$9.99 a month\"\nexpect-no " + Item("Subscription/Thanks") +
                   "\n");
    ASSERT_TRUE(PlayUntil([] { return SubscriptionManager::AnyAreActive(); }));
    EXPECT_TRUE(InvestorManager::IsInvestor());
    EXPECT_DOUBLE_EQ(GoldPerSecond(), 2 * gold);
    // The store's page is made again once the sale has gone through, which a loaded machine may take a while over.
    Play("wait-for " + Item("Subscription/Thanks") + "\nexpect-no " + Item("Subscription/Button") +
         "\nback\nwait-gone Store/Panel\nopen PlayerLevel\nexpect PlayerLevel/Panel/Crown\nback");

    Restart();
    // The record is kept, but its purchase token stays with billing: no file of the game's holds it.
    const std::string token = JSON::Deserialise(Ledger().at(0).data)["purchaseToken"].AsString().value_or("");
    ASSERT_FALSE(token.empty());
    EXPECT_THAT(FilesHolding(token), testing::IsEmpty());
    Begin("InvestmentScheme");
    // On a loaded machine the restored subscription has been seen active only some frames after the start.
    EXPECT_TRUE(PlayUntil([] { return SubscriptionManager::AnyAreActive(); }, 10s));
    EXPECT_TRUE(InvestorManager::IsInvestor());
    EXPECT_DOUBLE_EQ(GoldPerSecond(), 2 * gold);

    // The period ends and billing does not renew it: the buff, the crown and the status go at once.
    Switch("LocalBilling.StopRenewing", true);
    PassTime(30 * DAY + 3600);
    ASSERT_TRUE(PlayUntil([] { return !SubscriptionManager::AnyAreActive(); }, 10s));
    EXPECT_FALSE(InvestorManager::IsInvestor());
    EXPECT_DOUBLE_EQ(GoldPerSecond(), gold);
    Play("open PlayerLevel\nexpect-no PlayerLevel/Panel/Crown\nback");
}

// A subscription's stamps are rounded to steps of 128 seconds, so that a period bought just past the middle of a step
// begins up to four seconds after the sale, its minute of grace included. The store's page, made at the sale, must
// follow it and show the subscription held once it begins. Here the period begins on the first step that lies more
// than a few seconds past the grace.
TEST_F(SubscriptionPurchaseTest, AnOpenStoreShowsTheSubscriptionHeldOnceItsPeriodBegins) {
    Begin("InvestmentScheme");
    const double now = ZVKTime::GetCurrentServerTime().ToUnixSeconds();
    // The step between two stamps at today's dates.
    const float stamp = static_cast<float>(now);
    const double step = std::nextafter(stamp, 2 * stamp) - stamp;
    const double start = std::ceil((now + 60 + 8) / step) * step;
    const JsonValue period = JSON::Deserialise("{\"start_timestamp\": " + std::to_string(start) +
                                               ", \"expiry_timestamp\": " + std::to_string(start + 30 * DAY) + "}");
    ManagerCollection::Get<SubscriptionManager>()->AddSubscription(
        Subscription::ConstructFromDataTree("InvestmentScheme", "", &period));
    Play("unlock IAPStore\nwait-for BottomBar/Content/Buttons/Store\ntap BottomBar/Content/Buttons/Store\nwait-for " +
         Item("FeaturedSale/Button") + "\nwait 1\nscroll-to " + Item("Subscription/Button") + "\nexpect-no " +
         Item("Subscription/Thanks"));
    ASSERT_FALSE(SubscriptionManager::AnyAreActive()) << "the page was made before the period began";
    const double begins = start - 60 - ZVKTime::GetCurrentServerTime().ToUnixSeconds();
    Play("wait " + std::to_string(begins + 2) + "\nexpect " + Item("Subscription/Thanks") + "\nexpect-no " +
         Item("Subscription/Button"));
    EXPECT_TRUE(SubscriptionManager::AnyAreActive());
}

TEST_F(SubscriptionPurchaseTest, BoughtAgainWhileItRunsTheSubscriptionIsNotReportedAsASecondSale) {
    Begin("InvestmentScheme");
    Play("unlock IAPStore");
    BuyInStore("subscription", "Subscription/Button");
    ASSERT_TRUE(PlayUntil([] { return SubscriptionManager::AnyAreActive(); }));
    std::vector<JsonValue> sales = PurchaseEvents();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0]["SubscriptionType"].AsString(), "FirstTimeSubscription");
    Play("back\nwait-gone Store/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); })) << "the first purchase is done";

    Purchases().PurchaseProduct(Product("InvestmentScheme"), PurchaseManager::PurchaseAnalyticsData{}, false);
    ASSERT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }));
    Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm");
    CollectPurchases();
    ASSERT_EQ(Ledger().size(), 2u) << "paid for twice";
    EXPECT_EQ(PurchaseEvents().size(), 1u) << "but one sale";
}

TEST_F(SubscriptionPurchaseTest, ALapseAsksBillingAgainSoThatARenewalItHoldsIsNotLost) {
    Begin("InvestmentScheme");
    Play("unlock IAPStore");
    BuyInStore("subscription", "Subscription/Button");
    ASSERT_TRUE(PlayUntil([] { return SubscriptionManager::AnyAreActive(); }));
    const auto first = ManagerCollection::Get<SubscriptionManager>()->GetSubscription("InvestmentScheme");
    ASSERT_TRUE(first);
    const float expiry = first->ExpiryTimeStamp();
    Play("back\nwait-gone Store/Panel");

    PassTime(30 * DAY + 3600);
    ASSERT_TRUE(PlayUntil(
        [expiry] {
            const auto renewed = ManagerCollection::Get<SubscriptionManager>()->GetSubscription("InvestmentScheme");
            return renewed && renewed->StartTimeStamp() == expiry && SubscriptionManager::AnyAreActive();
        },
        10s))
        << Ledger().size();
    EXPECT_TRUE(InvestorManager::IsInvestor());
    EXPECT_EQ(Ledger().size(), 2u) << "renewed once, under a new order";
}

} // namespace
} // namespace vusk::game
