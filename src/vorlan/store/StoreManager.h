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

    Event<> StoreUpdated;
};

} // namespace vusk::Vorlan
