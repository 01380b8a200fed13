#pragma once

#include "vorlan/store/IAPManager.h"

namespace vusk::Vorlan {

/// A back end that answers every request at once, as if the store sold everything for nothing: a purchase succeeds
/// as it is asked for, and a restore hands back every product that is not consumed. The game never makes one; tests
/// of what lies above billing do.
class IAPManager_Stub final : public IAPManager {
public:
    explicit IAPManager_Stub(ProductCatalogue& catalogue) : IAPManager(catalogue) {}

    bool StoreReady() const override { return true; }
    void RequestInfoForProducts() override { OnProductInformationRequestSucceeded(); }
    bool PurchaseProduct(const std::shared_ptr<StoreProduct>& product, const Purchasing* purchasing) override;
    void RestorePurchases() override;
};

} // namespace vusk::Vorlan
