#pragma once

#include "engine/Global.h"
#include "engine/routine/Routine.h"
#include "vorlan/store/ProductCatalogue.h"

#include <memory>

namespace vusk::Vorlan {

namespace Tessix {
class TessixManager;
}

/// Fetches the newest catalogue from the platform's remote configuration: the text "catalogue" of the resource
/// "ProductCatalogueData". A failed request is tried again every minute, for as long as the store lives.
class ProductCatalogueConfig final : public IProductCatalogueDownloader,
                                     public std::enable_shared_from_this<ProductCatalogueConfig>,
                                     public Tracked {
public:
    static constexpr std::string_view ProductCatalogueResourceName = "ProductCatalogueData";
    static constexpr std::string_view CatalogueValueKey = "catalogue";
    static constexpr double RETRY_SECONDS = 60;

    static ProductCatalogueConfig& Instance();

    /// When false, the download reads what the remote configuration holds already.
    bool updateRemoteConfigs = true;

    /// Follows the platform client: each time it becomes ready or stops being so, a download starts.
    void Attach(Tessix::TessixManager& tessix);
    void Download() override;

private:
    engine::Routine DownloadRoutine();
    void LoadFromResource();

    Tessix::TessixManager* m_tessix = nullptr;
};

} // namespace vusk::Vorlan
