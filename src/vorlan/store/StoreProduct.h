#pragma once

#include "base/Decimal.h"

#include <optional>
#include <string>

namespace vusk::Vorlan {

/// One way to buy a product.
struct Purchasing {
    std::string Name;
    /// Nothing until the billing service has told it.
    std::optional<Decimal> Price;
};

/// One thing that the game sells.
// TODO(store): the rest of its definition, and its stored state.
struct StoreProduct {
    std::string Identifier;
    std::string AssetName;
    std::optional<Purchasing> DefaultPurchaseInformation;
};

} // namespace vusk::Vorlan
