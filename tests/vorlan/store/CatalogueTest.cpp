#include "base/Json.h"
#include "base/RecordSigning.h"
#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/Application.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/AndroidStore.h"
#include "vorlan/store/IAPManager_Stub.h"
#include "vorlan/store/StoreManager.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;

// A key pair made for this test only.
constexpr std::string_view PRIVATE_KEY = "-----BEGIN PRIVATE KEY-----\n"
                                         "MC4CAQAwBQYDK2VwBCIEIE5M8WLC6w9UeD2PWu/W68eehvwJI17UJiJyf0hvO6Ic\n"
                                         "-----END PRIVATE KEY-----\n";
constexpr std::string_view PUBLIC_KEY = "-----BEGIN PUBLIC KEY-----\n"
                                        "MCowBQYDK2VwAyEAAVtdhEX31XfqEz5CbSyT/wFvtyho4JMrhiqD1b9hE7U=\n"
                                        "-----END PUBLIC KEY-----\n";

JsonValue Product(std::string identifier, std::string storeId, std::string defaultName = "default") {
    return JSON::Deserialise(R"({"identifier": ")" + identifier +
                             R"(", "category": "GemPack", "description": "d", "consumable": true,
        "purchaseInformation": [{"name": "default", "GooglePlay": ")" +
                             storeId + R"("}, {"name": "spring", "GooglePlay": ")" + storeId +
                             R"(.spring"}], "defaultPurchasing": ")" + defaultName + R"(",
        "properties": {"reward_id": "gems", "index": 3}})");
}

JsonValue Document(std::vector<JsonValue> products) {
    JsonObject document;
    document["version"] = 7;
    document["products"] = JsonArray(std::move(products));
    return document;
}

class CatalogueTest : public test::EngineTest {
protected:
    CatalogueTest() {
        m_engine->Provide<engine::IFileSystem>(m_disk);
        m_engine->Provide<engine::IPreferences>(m_preferences);
    }

    /// A catalogue started on the built-in document, offline, with a back end that does nothing.
    ProductCatalogue& Start(const JsonValue& builtIn) {
        StoreManager& store = *StoreManager::Instance();
        store.Start(
            builtIn, [](ProductCatalogue& catalogue) { return std::make_unique<IAPManager>(catalogue); }, false);
        return store.Catalogue();
    }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<test::FakePreferences> m_preferences = std::make_shared<test::FakePreferences>();
};

TEST_F(CatalogueTest, ADocumentWithoutAListOfProductsChangesNothingWhileAnEmptyListDisablesThemAll) {
    ProductCatalogue& catalogue = Start(Document({Product("GemPack1", "gp1"), Product("GemPack2", "gp2")}));
    int updates = 0;
    int failures = 0;
    catalogue.CatalogueUpdated.Add(this, [&] { ++updates; });
    catalogue.CatalogueUpdateFailed.Add(this, [&] { ++failures; });
    for (const std::string text :
         {R"({"version": 7})", R"({"version": 7, "products": {}})", R"({"version": 8, "products": []})"}) {
        const JsonValue document = JSON::Deserialise(text);
        EXPECT_FALSE(catalogue.Load(&document)) << text;
        EXPECT_TRUE(catalogue["GemPack1"]->Enabled()) << text;
    }
    EXPECT_FALSE(catalogue.Load(nullptr));
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(catalogue.State(), ProductCatalogue::CatalogueState::Cached);

    const JsonValue disablesAll = JSON::Deserialise(R"({"products": []})");
    EXPECT_TRUE(catalogue.Load(&disablesAll));
    EXPECT_FALSE(catalogue["GemPack1"]->Enabled());
    EXPECT_FALSE(StoreManager::Instance()->PurchaseProduct(catalogue["GemPack1"], nullptr)) << "a disabled product";
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(catalogue.State(), ProductCatalogue::CatalogueState::Latest);
}

TEST_F(CatalogueTest, ResumingAndFindingANetworkAskForTheCatalogueUntilADownloadOfThisRunHasLanded) {
    struct Counting final : IProductCatalogueDownloader {
        void Download() override { ++downloads; }
        int downloads = 0;
    };
    ProductCatalogue& catalogue = Start(Document({Product("GemPack1", "gp1")}));
    const auto downloader = std::make_shared<Counting>();
    catalogue.SetDownloader(downloader);
    ASSERT_EQ(downloader->downloads, 1);
    // The download that the new downloader began ends without a document, as one from an empty configuration does.
    catalogue.Load(nullptr);

    Application::ApplicationPaused().Raise(true);
    EXPECT_EQ(downloader->downloads, 1) << "going to the back asks for nothing";
    Application::ApplicationPaused().Raise(false);
    EXPECT_EQ(downloader->downloads, 2) << "coming back asks again";
    Application::ApplicationPaused().Raise(false);
    EXPECT_EQ(downloader->downloads, 2) << "one download at a time";
    catalogue.Load(nullptr);
    NetworkState::Instance().SetNetworkState(NetworkState::Status::Offline);
    NetworkState::Instance().SetNetworkState(NetworkState::Status::Online);
    EXPECT_EQ(downloader->downloads, 3) << "a network found asks again";

    const JsonValue document = Document({Product("GemPack1", "gp1")});
    ASSERT_TRUE(catalogue.Load(&document));
    Application::ApplicationPaused().Raise(false);
    NetworkState::Instance().SetNetworkState(NetworkState::Status::Offline);
    NetworkState::Instance().SetNetworkState(NetworkState::Status::Online);
    EXPECT_EQ(downloader->downloads, 3) << "a catalogue loaded in this run is kept";
    StoreManager::Instance()->UpdateCatalogue(true);
    EXPECT_EQ(downloader->downloads, 4) << "only the start-up's forced update asks once more";
}

TEST_F(CatalogueTest, ADownloadedProductComesBackFromTheCacheAfterARestartWithItsDefinitionAndPurchases) {
    {
        ProductCatalogue& catalogue = Start(Document({Product("GemPack1", "gp1")}));
        const JsonValue newer = Document({Product("GemPack1", "gp1-new"), Product("Later", "later")});
        ASSERT_TRUE(catalogue.Load(&newer));
        catalogue["Later"]->OnPurchased(*Transaction::Builder().Build());
        EXPECT_EQ(catalogue.GetProductFromPurchaseProductIdentifier("gp1-new"), catalogue["GemPack1"]);
        EXPECT_EQ(catalogue.GetBundleNameFromPurchaseProductIdentifier("later.spring"), "spring");
    }
    StoreManager::Instance()->GetNode().Destroy();
    Frames();
    ProductCatalogue& restarted = Start(Document({Product("GemPack1", "gp1")}));
    ASSERT_EQ(restarted.Products().size(), 2u) << "the built-in twin is not doubled";
    EXPECT_EQ(restarted["GemPack1"]->PurchaseInformation()->ProductIdentifier(), "gp1-new");
    EXPECT_EQ(restarted["Later"]->PurchaseCount(), 1);
    EXPECT_TRUE(restarted["Later"]->Purchased());
    // What a product writes reads back the same.
    StoreProduct copy;
    ASSERT_TRUE(copy.Load(restarted["Later"]->Save()));
    EXPECT_EQ(JSON::Serialise(JsonValue(copy.Save())), JSON::Serialise(JsonValue(restarted["Later"]->Save())));
}

TEST_F(CatalogueTest, ASaleSwitchesItsProductsByPriorityAndEveryProductReturnsWhenItsSalesEnd) {
    // C has a second sale's entry, beside the spring one.
    Start(Document({Product("A", "a"), Product("B", "b"), JSON::Deserialise(R"({"identifier": "C", "category":
        "GemPack", "description": "d", "consumable": true, "defaultPurchasing": "default", "purchaseInformation":
        [{"name": "default", "GooglePlay": "c"}, {"name": "spring", "GooglePlay": "c.spring"}, {"name": "summer",
        "GooglePlay": "c.summer"}]})")}));
    StoreManager& store = *StoreManager::Instance();
    const auto sale = [](std::string name, std::int64_t priority, std::int64_t expires,
                         std::vector<std::string> products) {
        return std::make_shared<SaleInformation>(
            SaleInformation{std::move(name), priority, expires, std::move(products), {}});
    };
    const auto now = static_cast<std::int64_t>(engine::Service<engine::IClock>().UnixSeconds());
    const auto first = sale("spring", 5, now + 600, {"A", "B", "C"});
    const auto weaker = sale("summer", 3, now + 600, {"C"});
    store.EnableSale(first);
    store.EnableSale(weaker);
    EXPECT_TRUE(store.Catalogue()["A"]->OnSale());
    EXPECT_EQ(store.Catalogue()["A"]->PurchaseInformation()->Name, "spring");
    EXPECT_EQ(store.Catalogue()["C"]->Sale(), first) << "the stronger sale holds";

    // The same sale announced again, for A alone: B is no longer on sale, C takes the weaker sale that lists it too,
    // and A keeps the sale.
    const auto again = sale("spring", 5, now + 600, {"A"});
    store.EnableSale(again);
    EXPECT_EQ(store.Catalogue()["A"]->Sale(), again);
    EXPECT_FALSE(store.Catalogue()["B"]->OnSale()) << "the replaced sale is taken off its products";
    EXPECT_EQ(store.Catalogue()["C"]->Sale(), weaker);
    EXPECT_EQ(store.Catalogue()["C"]->PurchaseInformation()->Name, "summer");
    store.DisableSale(again);
    store.DisableSale(weaker);
    EXPECT_FALSE(store.Catalogue()["A"]->OnSale());
    EXPECT_FALSE(store.Catalogue()["C"]->OnSale());
    EXPECT_TRUE(store.ActiveSales().empty());

    // One that has expired already is applied and taken away at once.
    store.EnableSale(sale("spring", 1, now - 1, {"A"}));
    EXPECT_FALSE(store.Catalogue()["A"]->OnSale());
    EXPECT_TRUE(store.ActiveSales().empty());
}

TEST_F(CatalogueTest, WhenTheStrongerSaleRunsOutOnTheMinutelyCheckTheProductTakesTheWeakerThenItsOwnPrice) {
    Start(Document({JSON::Deserialise(R"({"identifier": "A", "category": "GemPack", "description": "d",
        "consumable": true, "defaultPurchasing": "default", "purchaseInformation": [{"name": "default",
        "GooglePlay": "a"}, {"name": "spring", "GooglePlay": "a.spring"}, {"name": "summer", "GooglePlay":
        "a.summer"}]})")}));
    StoreManager& store = *StoreManager::Instance();
    const auto now = static_cast<std::int64_t>(m_clock->UnixSeconds());
    const auto weak = std::make_shared<SaleInformation>(SaleInformation{"summer", 3, now + 300, {"A"}, {}});
    const auto strong = std::make_shared<SaleInformation>(SaleInformation{"spring", 5, now + 90, {"A"}, {}});
    store.EnableSale(weak);
    store.EnableSale(strong);
    const auto& product = store.Catalogue()["A"];
    ASSERT_EQ(product->Sale(), strong);
    EXPECT_EQ(product->PurchaseInformation()->ProductIdentifier(), "a.spring");

    // The sales are looked at once a minute: past its end the strong one still holds until the next look.
    m_clock->Advance(70);
    Frames();
    ASSERT_EQ(product->Sale(), strong);
    m_clock->Advance(30);
    Frames();
    EXPECT_EQ(product->Sale(), strong) << "no check is due before a minute has passed since the last";
    m_clock->Advance(35);
    Frames();
    EXPECT_EQ(product->Sale(), weak);
    EXPECT_EQ(product->PurchaseInformation()->ProductIdentifier(), "a.summer");

    m_clock->Advance(240);
    Frames();
    EXPECT_FALSE(product->OnSale());
    EXPECT_EQ(product->PurchaseInformation()->Name, "default");
    EXPECT_TRUE(store.ActiveSales().empty());
}

TEST_F(CatalogueTest, AProductWhoseDefaultNamesNoEntryIsStillBoughtThroughBillingByItsFirstEntry) {
    class Recording final : public IAPManager {
    public:
        using IAPManager::IAPManager;
        bool PurchaseProduct(const std::shared_ptr<StoreProduct>&, const Purchasing* purchasing) override {
            bought.push_back(purchasing ? purchasing->Name : "none");
            return true;
        }
        std::vector<std::string> bought;
    };
    StoreManager& store = *StoreManager::Instance();
    Recording* backEnd = nullptr;
    store.Start(
        Document({Product("Broken", "broken", "nothing")}),
        [&](ProductCatalogue& catalogue) {
            auto made = std::make_unique<Recording>(catalogue);
            backEnd = made.get();
            return made;
        },
        false);
    int granted = 0;
    store.PurchaseSucceeded.Add(this, [&](const auto&) { ++granted; });
    EXPECT_TRUE(store.PurchaseProduct(store.Catalogue()["Broken"], nullptr));
    EXPECT_TRUE(
        store.PurchaseProduct(store.Catalogue()["Broken"], store.Catalogue()["Broken"]->GetPurchasingByName("spring")));
    EXPECT_THAT(backEnd->bought, ElementsAre("default", "spring"));
    EXPECT_EQ(granted, 0) << "nothing is handed over without billing";
}

TEST_F(CatalogueTest, TheStubBackEndSellsAtOnceAndRestoresWhatIsNotConsumed) {
    JsonValue card = Product("Card", "card");
    (*card.AsObject())["consumable"] = false;
    StoreManager& store = *StoreManager::Instance();
    store.Start(
        Document({Product("GemPack1", "gp1"), std::move(card)}),
        [](ProductCatalogue& catalogue) { return std::make_unique<IAPManager_Stub>(catalogue); }, false);
    std::vector<std::string> succeeded;
    store.PurchaseSucceeded.Add(this, [&](const std::shared_ptr<Transaction>& transaction) {
        succeeded.push_back(transaction->Product()->Identifier + "/" + transaction->BundleName());
    });
    int restored = 0;
    store.RestorePurchasesFinished.Add(this, [&] { ++restored; });
    const auto pack = store.Catalogue()["GemPack1"];
    EXPECT_TRUE(store.PurchaseProduct(pack, pack->GetPurchasingByName("spring")));
    EXPECT_TRUE(store.PurchaseProduct(pack, nullptr));
    store.RestorePurchases();
    EXPECT_THAT(succeeded, ElementsAre("GemPack1/spring", "GemPack1/default", "Card/"));
    EXPECT_EQ(restored, 1);
}

TEST_F(CatalogueTest, OnlyARecordThatTheServiceSignedForThisGameAndThatWasBoughtIsBelieved) {
    const PurchaseVerification verification{std::string(PUBLIC_KEY), "com.example.game"};
    const auto record = [](std::string package, int state) {
        return R"({"packageName": ")" + package + R"(", "orderId": "1", "productId": "gp1", "purchaseState": )" +
               std::to_string(state) + R"(, "purchaseTime": 5, "purchaseToken": "t"})";
    };
    const std::string good = record("com.example.game", 0);
    const std::string signature = SignRecord(PRIVATE_KEY, good).value();
    struct Case {
        std::string data;
        std::string signature;
        bool believed;
    };
    const std::string altered = good.substr(0, good.size() - 2) + "u\"}";
    for (const Case& sample : std::vector<Case>{
             {good, signature, true},
             {altered, signature, false},
             {good, "", false},
             {good, "not base64!", false},
             {record("com.example.game", 1), SignRecord(PRIVATE_KEY, record("com.example.game", 1)).value(), false},
             {record("com.example.game", 2), SignRecord(PRIVATE_KEY, record("com.example.game", 2)).value(), false},
             {record("com.other", 0), SignRecord(PRIVATE_KEY, record("com.other", 0)).value(), false},
         }) {
        const auto purchase = AndroidPurchase::Parse(sample.data, sample.signature);
        ASSERT_TRUE(purchase) << sample.data;
        EXPECT_EQ(verification.Check(*purchase).empty(), sample.believed) << sample.data;
    }
    EXPECT_FALSE(AndroidPurchase::Parse(R"({"purchaseState": "x", "purchaseTime": 1})", ""));
    const PurchaseVerification noKey{"not a key", "com.example.game"};
    EXPECT_FALSE(noKey.Check(*AndroidPurchase::Parse(good, signature)).empty());
}

TEST_F(CatalogueTest, ThePriceIsTheServicesMicrosInSinglePrecision) {
    EXPECT_EQ(AndroidSkuInfo::Parse(R"({"price_amount_micros": 990000})")->GetPrice().ToString(), "0.99");
    EXPECT_EQ(AndroidSkuInfo::Parse(R"({"price": "$4.99"})")->GetPrice().ToString(), "0");
    EXPECT_FALSE(AndroidSkuInfo::Parse("[1]"));
}

} // namespace
} // namespace vusk::Vorlan
