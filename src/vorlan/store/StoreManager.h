#pragma once

#include "vorlan/core/Singleton.h"
#include "vorlan/store/IAPManager.h"
#include "vorlan/store/ProductCatalogue.h"
#include "vorlan/store/SaleInformation.h"

#include <map>
#include <memory>

namespace vusk::Vorlan {

/// The front of the store: the one object through which the game sells. It owns the working catalogue and the purchase
/// back end, asks the billing service for prices whenever the catalogue changes, passes purchases, finished
/// transactions and restores to the back end, marks products bought, applies sales, and tells the game every outcome.
///
/// A bought product is reported in a fixed order: it is marked purchased, then PurchaseSucceeded; the game grants and
/// calls FinishTransaction; then PurchaseFinished.
class StoreManager final : public Singleton<StoreManager> {
public:
    /// Where the built-in catalogue is, among the content's files; the server serves the same document.
    static constexpr std::string_view BUILT_IN_CATALOGUE = "online/catalogue.json";

    /// Makes the working catalogue from `builtIn`, puts the back end on it, and starts both. For the game's start and
    /// for tests; `reachable` says whether the device can download a newer catalogue now.
    void Start(const JsonValue& builtIn, std::function<std::unique_ptr<IAPManager>(ProductCatalogue&)> makeBackEnd,
               bool reachable);
    /// Starts on the built-in catalogue of the content, with the device's billing service when it has one.
    void StartOnDevice();
    bool IsStarted() const { return static_cast<bool>(m_backEnd); }

    void UpdateCatalogue(bool forceUpdate);
    ProductCatalogue& Catalogue() { return m_catalogue; }
    const ProductCatalogue& Catalogue() const { return m_catalogue; }
    /// The working catalogue's products, in order.
    const std::vector<std::shared_ptr<StoreProduct>>& Products() const { return m_catalogue.Products(); }

    /// The currency in which the first priced product is priced.
    std::optional<std::string> CatalogueCurrencyCode() const;

    /// Starts a purchase of `purchasing` (null: the entry in use). False, with nothing raised, for a product that is
    /// missing or disabled; the outcome of an accepted one comes later as an event.
    bool PurchaseProduct(const std::shared_ptr<StoreProduct>& product, const Purchasing* purchasing);
    /// The game has granted the purchase: the back end consumes it, or reports it finished.
    void FinishTransaction(const std::shared_ptr<Transaction>& transaction);

    bool IsRestoring() const { return m_restoring || (m_backEnd && m_backEnd->RestoringPurchases()); }
    bool RestoringPurchases() const { return IsRestoring(); }
    /// Whether there is a billing service to ask; the button that restores is hidden while there is none.
    bool CanRestorePurchases() const { return StoreReady(); }
    void RestorePurchases();
    bool StoreReady() const { return m_backEnd && m_backEnd->StoreReady(); }

    void EnableSale(const std::shared_ptr<const SaleInformation>& sale);
    void DisableSale(const std::shared_ptr<const SaleInformation>& sale);
    const std::map<std::string, std::shared_ptr<const SaleInformation>, std::less<>>& ActiveSales() const {
        return m_activeSales;
    }

    Event<> StoreUpdated;
    /// Also for each purchase that a restore gives back.
    Event<const std::shared_ptr<Transaction>&> PurchaseSucceeded;
    Event<const std::shared_ptr<Transaction>&> PurchaseFinished;
    Event<const std::string&> PurchaseFailed;
    Event<const std::shared_ptr<StoreProduct>&, bool> ProductSaleUpdated;
    Event<> RestorePurchasesFinished;
    Event<const std::string&> RestorePurchasesFailed;

private:
    static constexpr double SALE_CHECK_SECONDS = 60;

    void OnUpdate() override;
    void OnCatalogueOutcome(bool updated);
    void OnPurchaseSucceeded(const std::shared_ptr<Transaction>& transaction);
    void CheckSales();
    static double UtcNow();

    ProductCatalogue m_catalogue;
    std::unique_ptr<IAPManager> m_backEnd;
    std::map<std::string, std::shared_ptr<const SaleInformation>, std::less<>> m_activeSales;
    bool m_waitingOnCatalogue = false;
    bool m_restoring = false;
    int m_priceRequests = 0;
    bool m_saleCheckRunning = false;
    double m_nextSaleCheck = 0;
};

} // namespace vusk::Vorlan
