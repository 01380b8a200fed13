/*
 * Raises the base class's events before each call returns, so listeners must be attached before
 * anything is asked for.
 */
#include "vorlan/store/IAPManager_Stub.h"

namespace vusk::Vorlan {

bool IAPManager_Stub::PurchaseProduct(const std::shared_ptr<StoreProduct>& product, const Purchasing* purchasing) {
    // With no entry given and none in use, the transaction gets an empty bundle name.
    const Purchasing* entry = purchasing ? purchasing : product->PurchaseInformation();
    OnPurchaseSucceeded(
        Transaction::Builder().SetProduct(product).SetBundleName(entry ? entry->Name : std::string()).Build());
    return true;
}

void IAPManager_Stub::RestorePurchases() {
    for (const auto& product : Catalogue().Products()) {
        if (product && !product->Consumable) {
            OnPurchaseSucceeded(Transaction::Builder().SetProduct(product).Build());
        }
    }
    OnRestorePurchasesFinished();
}

} // namespace vusk::Vorlan
