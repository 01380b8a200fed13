#include "base/Json.h"
#include "base/RecordSigning.h"
#include "desktop/services/LocalAnalytics.h"
#include "desktop/services/LocalBilling.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/GameTest.h"
#include "vorlan/store/StoreManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using desktop::LocalBilling;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The game with the real server and the local billing stand-in: a gem pack bought through the sheet.
class PurchaseFlowTest : public test::GameTest {
protected:
    static constexpr std::string_view PACK = "GemPack2";
    static constexpr double PACK_GEMS = 500;

    PurchaseFlowTest() {
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_server->Url(),
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
        m_game.Clock().Set(static_cast<double>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()));
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path());
        EXPECT_TRUE(m_server->WaitReady()) << m_server->Log();
    }

    /// Ready to play, logged in, and the prices known.
    void Begin() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
        ASSERT_TRUE(PlayUntil([] { return Pack() && Pack()->PurchaseInformation()->Pricing; }, 20s));
    }

    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            m_game.Frames();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    static OnlineServiceManager& Online() { return *ManagerCollection::Get<OnlineServiceManager>(); }
    static PurchaseManager& Purchases() { return *ManagerCollection::Get<PurchaseManager>(); }
    static std::shared_ptr<Vorlan::StoreProduct> Pack() {
        return Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(PACK);
    }
    static LocalBilling& Billing() { return dynamic_cast<LocalBilling&>(engine::Service<platform::IBilling>()); }
    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }
    static void Switch(std::string_view name, bool on) {
        engine::Service<engine::IPreferences>().SetInt(name, on ? 1 : 0);
    }

    /// From the buy button to the sheet.
    void Buy() {
        Purchases().PurchaseProductWithReward(Pack(), PurchaseManager::LoadRewardFromProduct(*Pack()), std::nullopt,
                                              "store", false);
        ASSERT_TRUE(PlayUntil([] { return Billing().IsSheetOpen(); }, 5s));
        Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5");
    }

    /// Closes the thank-you popups until nothing is in flight, as a player does.
    void SettlePurchases() {
        for (int round = 0; round < 3; ++round) {
            Purchases().FixIncompletedTransactions();
            PlayUntil(
                [] {
                    return ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType() ==
                               PopupType::ThankYou ||
                           (!Purchases().IsProcessingTransaction() && !Purchases().HasPendingTransactions());
                },
                5s);
            if (ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType() == PopupType::ThankYou) {
                Play("wait-for ThankYou/Panel/Buttons/Continue\ntap ThankYou/Panel/Buttons/Continue\nwait-gone "
                     "ThankYou/Panel");
            }
            m_game.Wait(1);
        }
    }

    std::vector<LocalBilling::Record> Ledger() const { return Billing().Ledger(); }

    /// The purchases that the engine's analytics service was told of, each with its parameters.
    std::vector<JsonValue> PurchaseEvents() const {
        std::vector<JsonValue> events;
        std::ifstream file(m_dataFolder.Path() + "/" + std::string(desktop::LocalEngineAnalytics::FILE_NAME));
        for (std::string line; std::getline(file, line);) {
            const JsonValue record = JSON::Deserialise(line);
            if (record["call"].AsString() == "CustomEvent" && record["name"].AsString() == "Real Purchase Success") {
                events.push_back(record["parameters"]);
            }
        }
        return events;
    }

    server::test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
};

TEST_F(PurchaseFlowTest, AGemPackGoesFromTheSheetToTheGemsOnceAndIsConsumedAndKept) {
    Begin();
    EXPECT_EQ(Pack()->PurchaseInformation()->Pricing->GetLocalisedPrice(), "$4.99");
    const double before = Gems();
    Buy();
    Play("expect LocalBillingSheet/Panel/Price \"$4.99\"\nscreenshot billing-sheet.png\n"
         "tap LocalBillingSheet/Panel/Confirm\nwait-for ThankYou/Panel/Buttons/Continue\n"
         "expect ThankYou/Panel/Body/GemPack/Amount 500\nscreenshot thank-you.png\n"
         "tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }, 5s));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    ASSERT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }, 5s));
    EXPECT_EQ(Pack()->PurchaseCount(), 1);
    // Reported once, at the price the sheet showed, and without the receipt.
    std::vector<JsonValue> purchases = PurchaseEvents();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["LocalisedPrice"].AsString(), "$4.99");
    EXPECT_EQ(purchases[0]["PreviousUI"].AsString(), "Base");
    EXPECT_EQ(purchases[0]["Category"].AsString(), Pack()->Category);
    EXPECT_FALSE(purchases[0].Find("Receipt"));

    Restart();
    Begin();
    SettlePurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS) << "kept, and not granted again";
    EXPECT_EQ(PurchaseEvents().size(), 1u) << "nor reported again";

    // A cancelled sheet changes nothing.
    Buy();
    Play("tap LocalBillingSheet/Panel/Cancel\nwait-gone LocalBillingSheet/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }, 5s));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_EQ(Ledger().size(), 1u);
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
    Play("expect " + content + "FeaturedSale/Title \"Pouch of Gems\"\nexpect " + content +
         "FeaturedSale/Button \"$2.50\"\nexpect " + content + "Pack1/Title \"Handful of Gems\"");
}

TEST_F(PurchaseFlowTest, KilledBetweenPayingAndTheGrantTheGoodsArriveOnceAtTheNextStart) {
    Begin();
    const double before = Gems();
    Buy();
    ASSERT_TRUE(Billing().ConfirmSheet());
    KillAndRestart();
    Begin();
    SettlePurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_TRUE(PlayUntil([this] { return Ledger().size() == 1 && Ledger()[0].consumed; }, 5s));
}

TEST_F(PurchaseFlowTest, AGrantWhoseConsumptionFailedIsNotGrantedAgainWhenBillingHandsItBack) {
    Begin();
    const double before = Gems();
    Switch("LocalBilling.FailConsume", true);
    Buy();
    Play("tap LocalBillingSheet/Panel/Confirm\nwait-for ThankYou/Panel/Buttons/Continue\n"
         "tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }, 5s));
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    EXPECT_FALSE(Ledger()[0].consumed);

    KillAndRestart();
    Switch("LocalBilling.FailConsume", false);
    Begin();
    SettlePurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS) << "the stored order grants nothing the second time";
    EXPECT_TRUE(PlayUntil([this] { return Ledger()[0].consumed; }, 5s)) << "but billing hears that it is done";
}

TEST_F(PurchaseFlowTest, APurchaseDeliveredAfterAReportedFailureIsGrantedOnce) {
    Begin();
    const double before = Gems();
    Switch("LocalBilling.LateDelivery", true);
    Buy();
    Play("tap LocalBillingSheet/Panel/Confirm\nwait-gone LocalBillingSheet/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }, 5s));
    EXPECT_EQ(Gems(), before) << "reported as failed";
    Switch("LocalBilling.LateDelivery", false);
    Vorlan::StoreManager::Instance()->RestorePurchases();
    SettlePurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS);
    Vorlan::StoreManager::Instance()->RestorePurchases();
    SettlePurchases();
    EXPECT_EQ(Gems(), before + PACK_GEMS);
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
    SettlePurchases();
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(Pack()->PurchaseCount(), 0);
}

} // namespace
} // namespace vusk::game
