#pragma once

#include "engine/Global.h"

namespace vusk::Vorlan {

/// Says where the product catalogue comes from.
// TODO(store): the built-in and the remote catalogue.
struct ProductCatalogueConfig {
    static ProductCatalogueConfig& Instance() { return engine::Global<ProductCatalogueConfig>(); }

    bool updateRemoteConfigs = false;
};

} // namespace vusk::Vorlan
