/*
 * Drives selling from three sides: catalogue outcomes, back-end events and a poll on every update.
 * Start loads the built-in products, builds the back end on the catalogue and passes its events on
 * to the store's own. A catalogue outcome applies the active sales again and leaves a price
 * request, which OnUpdate sends once billing is ready. Sales are kept by name in m_activeSales;
 * EnableSale, DisableSale and CheckSales call one another, so they work from copies where a call
 * may change that map.
 */
#include "vorlan/store/StoreManager.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "engine/content/ContentSource.h"
#include "engine/content/Type.h"
#include "engine/device/IClock.h"
#include "platform/IBilling.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/AndroidStore.h"

namespace vusk::Vorlan {

namespace {

/// How purchases are believed, from the document StoreSettings.
struct StoreSettings {
    static void Describe(engine::Type<StoreSettings>& type) {
        type.Field("billingPublicKey", &StoreSettings::billingPublicKey)
            .Field("packageName", &StoreSettings::packageName);
    }

    std::string billingPublicKey;
    std::string packageName;
};

} // namespace

void StoreManager::StartOnDevice() {
    if (IsStarted()) {
        return;
    }
    const JsonValue builtIn = JSON::Deserialise(engine::Content::Written().Read(BUILT_IN_CATALOGUE).value_or(""));
    const engine::ContentValue* written = engine::Content::FindDocument("data/store/StoreSettings");
    // Without the document both texts stay empty, and the back end receives them so.
    const StoreSettings settings = written ? engine::ReadValue<StoreSettings>(*written) : StoreSettings{};
    // Start calls the factory before it returns, so the lambda may hold settings by reference.
    Start(
        builtIn,
        [&settings](ProductCatalogue& catalogue) -> std::unique_ptr<IAPManager> {
            if (auto* billing = engine::FindService<platform::IBilling>()) {
                return std::make_unique<IAPManager_AndroidNative>(
                    catalogue, *billing, PurchaseVerification{settings.billingPublicKey, settings.packageName});
            }
            // No billing service: nothing can be bought, and the store says so.
            return std::make_unique<IAPManager>(catalogue);
        },
        NetworkState::CurrentState() == NetworkState::Status::Online);
}

// Without a clock service the time is 0, at which no sale with an Expires of 0 or more counts as
// expired.
double StoreManager::UtcNow() {
    const auto* clock = engine::FindService<engine::IClock>();
    return clock ? clock->UnixSeconds() : 0;
}

void StoreManager::Start(const JsonValue& builtIn,
                         std::function<std::unique_ptr<IAPManager>(ProductCatalogue&)> makeBackEnd, bool reachable) {
    // The built-in document makes the first products; it is read as any catalogue is, but never stored.
    std::vector<std::shared_ptr<StoreProduct>> products;
    if (const JsonArray* definitions = builtIn["products"].AsArray()) {
        for (const JsonValue& element : *definitions) {
            // An element that is no object, or that Load turns down, is left out; the others still
            // go in.
            const JsonObject* definition = element.AsObject();
            auto product = std::make_shared<StoreProduct>();
            if (definition && product->Load(*definition, false)) {
                products.push_back(std::move(product));
            }
        }
    }
    m_catalogue.SetBuiltIn(std::move(products));
    m_backEnd = makeBackEnd(m_catalogue);
    // The flag and both handlers are in place before the catalogue starts, so an outcome raised
    // during its start counts too.
    m_waitingOnCatalogue = true;
    m_catalogue.CatalogueUpdated.Add(this, [this] { OnCatalogueOutcome(true); });
    m_catalogue.CatalogueUpdateFailed.Add(this, [this] { OnCatalogueOutcome(false); });
    m_catalogue.Start(reachable);

    IAPManager& backEnd = *m_backEnd;
    backEnd.ProductInformationRequestSucceeded.Add(this, [this] { StoreUpdated.Raise(); });
    backEnd.ProductInformationRequestFailed.Add(this, [](const std::string& error) {
        ZVKLog::Error("StoreManager: OnProductInfoRequestFailed() error: {0}", error);
    });
    backEnd.PurchaseSucceeded.Add(this, &StoreManager::OnPurchaseSucceeded);
    backEnd.PurchaseFinished.Add(this, [this](const std::shared_ptr<Transaction>& transaction) {
        ZVKLog::Debug("StoreManager: Purchase Finished - {0}",
                      transaction->Product() ? transaction->Product()->ToString() : transaction->ProductIdentifier());
        PurchaseFinished.Raise(transaction);
    });
    backEnd.PurchaseFailed.Add(this, [this](const std::string& error) {
        ZVKLog::Debug("StoreManager: Purchase failed - {0}", error);
        PurchaseFailed.Raise(error);
    });
    backEnd.RestorePurchasesFinished.Add(this, [this] {
        ZVKLog::Debug("StoreManager: Restore purchases finished");
        // The flag drops before the event goes out, so a handler that asks IsRestoring does not
        // find it still set.
        m_restoring = false;
        RestorePurchasesFinished.Raise();
    });
    backEnd.RestorePurchasesFailed.Add(this, [this](const std::string& error) {
        ZVKLog::Debug("StoreManager: Restore Purchase failed - {0}", error);
        m_restoring = false;
        RestorePurchasesFailed.Raise(error);
    });
    // Init comes last, so that whatever the back end raises from it finds the handlers in place.
    backEnd.Init();
}

void StoreManager::UpdateCatalogue(bool forceUpdate) {
    ZVKLog::Debug("RemoteConfigLoading | UpdateCatalogue");
    m_catalogue.UpdateCatalogue(forceUpdate);
}

// Pricing is empty until billing has answered, and again once a product is reloaded, so the result
// can go back to nothing.
std::optional<std::string> StoreManager::CatalogueCurrencyCode() const {
    for (const auto& product : m_catalogue.Products()) {
        for (const Purchasing& entry : product->ProductPurchasing()) {
            if (entry.Pricing) {
                return entry.Pricing->GetCurrencyCode();
            }
        }
    }
    return std::nullopt;
}

void StoreManager::OnCatalogueOutcome(bool updated) {
    // A failure counts while the first outcome is still awaited, because the products at hand need
    // prices too. Later failures change no product and are dropped.
    if (!updated && !m_waitingOnCatalogue) {
        return;
    }
    // Loading a product's definition clears its sale.
    const auto sales = m_activeSales;
    for (const auto& [name, sale] : sales) {
        EnableSale(sale);
    }
    // Two outcomes before billing is ready make this 2; OnUpdate then sends a single request and
    // sets it back to 0.
    ++m_priceRequests;
    m_waitingOnCatalogue = false;
}

void StoreManager::OnUpdate() {
    if (m_priceRequests > 0 && StoreReady()) {
        // Cleared before the call, so that an outcome raised during the request is not lost.
        m_priceRequests = 0;
        m_backEnd->RequestInfoForProducts();
    }
    if (m_saleCheckRunning && UtcNow() >= m_nextSaleCheck) {
        CheckSales();
    }
}

bool StoreManager::PurchaseProduct(const std::shared_ptr<StoreProduct>& product, const Purchasing* purchasing) {
    if (!product || !product->Enabled() || !m_backEnd) {
        return false;
    }
    // Anything with an entry is sold through billing, whatever its default says; only a product with no entries at
    // all is handed over at once.
    const Purchasing* entry = purchasing ? purchasing : product->PurchaseInformation();
    // The default may name no entry, which leaves PurchaseInformation null; the first entry then
    // stands in.
    if (!entry && !product->ProductPurchasing().empty()) {
        entry = &product->ProductPurchasing().front();
    }
    if (entry) {
        return m_backEnd->PurchaseProduct(product, entry);
    }
    // Billing takes no part here: the product is marked and PurchaseSucceeded raised before this
    // returns, with a transaction on which just the product was set.
    OnPurchaseSucceeded(Transaction::Builder().SetProduct(product).Build());
    return true;
}

void StoreManager::OnPurchaseSucceeded(const std::shared_ptr<Transaction>& transaction) {
    const auto& product = transaction->Product();
    ZVKLog::Debug("StoreManager: Purchase Succeeded - {0}", product ? product->ToString() : std::string("null"));
    // Marking comes before the event, so a listener already sees the product as purchased. A
    // transaction without a product still raises the event.
    if (product) {
        product->OnPurchased(*transaction);
    }
    PurchaseSucceeded.Raise(transaction);
}

void StoreManager::FinishTransaction(const std::shared_ptr<Transaction>& transaction) {
    ZVKLog::Debug("StoreManager: Transaction Finished - {0}",
                  transaction->Product() ? transaction->Product()->ToString() : std::string("null"));
    if (m_backEnd) {
        m_backEnd->FinishTransaction(transaction);
    }
}

void StoreManager::RestorePurchases() {
    m_restoring = true;
    // Before the store has started there is no back end, and so no answer, as with a back end that does nothing.
    if (m_backEnd) {
        m_backEnd->RestorePurchases();
    }
}

void StoreManager::EnableSale(const std::shared_ptr<const SaleInformation>& sale) {
    ZVKLog::Debug("StoreManager: Enabling Sale - {0}", sale->Name);
    // A sale that replaces another of its name ends the other first, or the price of a product that only the other
    // listed would never return; such a product then takes the best sale left that lists it.
    if (const auto replaced = m_activeSales.find(sale->Name);
        replaced != m_activeSales.end() && replaced->second != sale) {
        // This copy keeps the old sale alive while DisableSale erases the map entry that held it.
        const std::shared_ptr<const SaleInformation> old = replaced->second;
        DisableSale(old);
    }
    for (const std::string& identifier : sale->ProductsIdentifiers) {
        const auto product = m_catalogue[identifier];
        // On a product held by a sale of priority 5, another 5 is skipped and a 6 takes over. A
        // sale the product already has is skipped as well, so applying it again raises no second
        // event.
        if (!product || (product->Sale() && product->Sale()->Priority >= sale->Priority)) {
            continue;
        }
        product->SetSale(sale);
        ProductSaleUpdated.Raise(product, true);
    }
    m_activeSales[sale->Name] = sale;
    if (!m_saleCheckRunning) {
        // Set before the check, because CheckSales may find this very sale expired and clear the
        // flag again through DisableSale.
        m_saleCheckRunning = true;
        CheckSales();
    }
}

void StoreManager::DisableSale(const std::shared_ptr<const SaleInformation>& sale) {
    for (const std::string& identifier : sale->ProductsIdentifiers) {
        const auto product = m_catalogue[identifier];
        if (!product) {
            continue;
        }
        // Compared by pointer, so a product that another sale has taken over keeps that one.
        if (product->Sale() == sale) {
            product->SetSale(nullptr);
        }
        ProductSaleUpdated.Raise(product, false);
    }
    if (const auto active = m_activeSales.find(sale->Name); active != m_activeSales.end() && active->second == sale) {
        m_activeSales.erase(active);
    }
    if (m_activeSales.empty()) {
        m_saleCheckRunning = false;
        return;
    }
    // Products just freed go to the sales that are left. Where A (priority 10) and B (5) list one
    // product with an entry for both, the end of A returns it to its default entry, and this loop
    // then moves it to B's.
    const auto remaining = m_activeSales;
    for (const auto& [name, other] : remaining) {
        EnableSale(other);
    }
}

void StoreManager::CheckSales() {
    if (m_activeSales.empty()) {
        m_saleCheckRunning = false;
        return;
    }
    const double now = UtcNow();
    // Collected first, since DisableSale erases from the map that this loop walks.
    std::vector<std::shared_ptr<const SaleInformation>> expired;
    for (const auto& [name, sale] : m_activeSales) {
        if (static_cast<double>(sale->Expires) < now) {
            expired.push_back(sale);
        }
    }
    // A check at 1000 sets the next for 1060. A sale with Expires 1000 still runs at 1000, so it
    // ends at the check of 1060, not at 1001.
    m_nextSaleCheck = now + SALE_CHECK_SECONDS;
    for (const auto& sale : expired) {
        DisableSale(sale);
    }
}

} // namespace vusk::Vorlan
