#pragma once

#include "base/JsonValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vusk::Vorlan {

/// One sale: for a while, the listed products are bought and priced through their entry of the sale's name.
struct SaleInformation {
    std::string Name;
    /// Where two sales claim one product, the higher wins; on a tie the one applied first stays.
    std::int64_t Priority = 0;
    /// Seconds since 1970 (UTC); the sale ends once the time is later than this.
    std::int64_t Expires = 0;
    std::vector<std::string> ProductsIdentifiers;
    /// The whole data object of the message that announced it.
    JsonObject Data;
};

} // namespace vusk::Vorlan
