#pragma once

#include "base/Event.h"
#include "vorlan/store/ProductCatalogue.h"
#include "vorlan/store/Transaction.h"

#include <memory>

namespace vusk::Vorlan {

/// The purchase back end of the store: prices, purchases, restoring what was bought, and finishing a granted
/// purchase. The store manager holds one and follows its events; this base answers as a store that does nothing.
class IAPManager : public Tracked {
public:
    explicit IAPManager(ProductCatalogue& catalogue) : m_catalogue(catalogue) {}
    virtual ~IAPManager() = default;

    virtual bool StoreReady() const { return m_storeReady; }
    virtual void SetStoreReady(bool ready) { m_storeReady = ready; }
    virtual StoreType Store() const { return StoreType::GooglePlay; }
    virtual void Init() {}
    virtual void RequestInfoForProducts() {}
    /// `purchasing` is the entry to buy; null buys the product's entry in use.
    virtual bool PurchaseProduct(const std::shared_ptr<StoreProduct>& /*product*/, const Purchasing* /*purchasing*/) {
        return true;
    }
    virtual void RestorePurchases() {}
    virtual void FinishTransaction(const std::shared_ptr<Transaction>& /*transaction*/) {}
    bool RestoringPurchases() const { return m_restoringPurchases; }

    Event<> ProductInformationRequestSucceeded;
    Event<const std::string&> ProductInformationRequestFailed;
    Event<const std::shared_ptr<Transaction>&> PurchaseSucceeded;
    Event<const std::shared_ptr<Transaction>&> PurchaseFinished;
    Event<const std::string&> PurchaseFailed;
    Event<> RestorePurchasesFinished;
    Event<const std::string&> RestorePurchasesFailed;

protected:
    ProductCatalogue& Catalogue() const { return m_catalogue; }

    void OnProductInformationRequestSucceeded() { ProductInformationRequestSucceeded.Raise(); }
    void OnProductInformationRequestFailed(const std::string& error) { ProductInformationRequestFailed.Raise(error); }
    void OnPurchaseSucceeded(const std::shared_ptr<Transaction>& transaction) { PurchaseSucceeded.Raise(transaction); }
    void OnPurchaseFinished(const std::shared_ptr<Transaction>& transaction) { PurchaseFinished.Raise(transaction); }
    void OnPurchaseFailed(const std::string& error) { PurchaseFailed.Raise(error); }
    void OnRestorePurchasesFinished() { RestorePurchasesFinished.Raise(); }
    void OnRestorePurchasesFailed(const std::string& error) { RestorePurchasesFailed.Raise(error); }

    bool m_restoringPurchases = false;

private:
    ProductCatalogue& m_catalogue;
    bool m_storeReady = false;
};

} // namespace vusk::Vorlan
