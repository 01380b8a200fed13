#pragma once

#include "vorlan/core/Singleton.h"
#include "vorlan/store/StoreProduct.h"

namespace vusk::Vorlan {

/// The products that real money buys.
// TODO(store): the catalogue, and buying.
class StoreManager final : public Singleton<StoreManager> {
public:
    void UpdateCatalogue(bool /*forceUpdate*/) {}

    std::vector<StoreProduct> Products() const { return {}; }

    /// The currency in which the first product is priced.
    std::optional<std::string> CatalogueCurrencyCode() const { return std::nullopt; }

    // TODO(store): ask the billing service for what the player has bought before. Until then nothing is restored.
    bool IsRestoring() const { return false; }
    /// Whether there is a billing service to ask; the button that restores is hidden while there is none.
    bool CanRestorePurchases() const { return false; }
    void RestorePurchases() {}

    Event<> StoreUpdated;
    /// Each product that a restore gives back. Followed by RestorePurchasesFinished, or by RestorePurchasesFailed.
    Event<const StoreProduct&> PurchaseSucceeded;
    Event<> RestorePurchasesFinished;
    Event<const std::string&> RestorePurchasesFailed;
};

} // namespace vusk::Vorlan
