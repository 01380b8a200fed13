/*
 * Drops unheld assets by running the callback that each kind registered when first loaded.
 */
#include "engine/content/Asset.h"

namespace vusk::engine {

void UnloadUnusedAssets() {
    if (auto* caches = FindGlobal<detail::AssetCaches>()) {
        for (const auto& forget : caches->forgetUnused) {
            forget();
        }
    }
}

} // namespace vusk::engine
