/*
 * Feeds the catalogue from a remote configuration resource. Once the manager has its configuration
 * service and the store has started, this object installs itself as the catalogue's downloader.
 * Each Download then runs a routine on the store manager that requests the configuration, and
 * LoadFromResource passes the result to the catalogue.
 */
#include "vorlan/store/ProductCatalogueConfig.h"

#include "base/Json.h"
#include "vorlan/store/StoreManager.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/services/RemoteConfigService.h"

namespace vusk::Vorlan {

namespace {

struct Holder {
    // Held by a shared pointer because Attach calls shared_from_this, which needs a shared owner.
    std::shared_ptr<ProductCatalogueConfig> config = std::make_shared<ProductCatalogueConfig>();
};

} // namespace

ProductCatalogueConfig& ProductCatalogueConfig::Instance() {
    return *engine::Global<Holder>().config;
}

void ProductCatalogueConfig::Attach(Tessix::TessixManager& tessix) {
    // Attaching the same manager twice must not add a second handler.
    if (m_tessix == &tessix) {
        return;
    }
    m_tessix = &tessix;
    tessix.ReadyStateChanged.Add(this, [this](Tessix::TessixManager& manager, bool) {
        if (manager.RemoteConfigService() && StoreManager::Exists() && StoreManager::Instance()->IsStarted()) {
            StoreManager::Instance()->Catalogue().SetDownloader(shared_from_this());
        }
    });
}

void ProductCatalogueConfig::Download() {
    if (StoreManager::Exists()) {
        StoreManager::Instance()->StartRoutine(DownloadRoutine());
    }
}

void ProductCatalogueConfig::LoadFromResource() {
    const Tessix::Services::RemoteConfigService* remote = m_tessix ? m_tessix->RemoteConfigService() : nullptr;
    const auto resource = remote ? remote->GetResource(std::string(ProductCatalogueResourceName)) : nullptr;
    const std::string text = resource ? resource->GetResourceValue(std::string(CatalogueValueKey), "") : "";
    // A missing service, resource or value ends as empty text, and Load then gets null, which
    // still clears the catalogue's updating flag.
    const JsonValue definition = text.empty() ? JsonValue() : JSON::Deserialise(text);
    if (StoreManager::Exists()) {
        StoreManager::Instance()->Catalogue().Load(definition.AsObject() ? &definition : nullptr);
    }
}

engine::Routine ProductCatalogueConfig::DownloadRoutine() {
    Tessix::Services::RemoteConfigService* remote = m_tessix ? m_tessix->RemoteConfigService() : nullptr;
    if (!updateRemoteConfigs || !remote) {
        LoadFromResource();
        co_return;
    }
    // Decided once, before the loop, so retries keep the same choice.
    const bool forced =
        !remote->ConfigLoadedFromServer() || !remote->GetResource(std::string(ProductCatalogueResourceName));
    while (true) {
        const auto request = remote->RequestLatestConfig(forced);
        // The lambda holds its own copy of request while the routine is suspended.
        co_await engine::Until([request] { return request->IsComplete(); });
        if (request->IsSuccessful()) {
            LoadFromResource();
            co_return;
        }
        co_await engine::RealSeconds(RETRY_SECONDS);
    }
}

} // namespace vusk::Vorlan
