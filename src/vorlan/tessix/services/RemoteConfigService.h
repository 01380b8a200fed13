#pragma once

#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/RemoteConfigResource.h"

#include "base/OrderedMap.h"

namespace vusk::Vorlan::Tessix::Services {

/// The app's remote configuration: named resources that the operators publish. It keeps the last set it was given,
/// so that the next start has it before any traffic, and downloads the resources' payloads.
class RemoteConfigService final : public OnlineService {
public:
    static constexpr const char* c_offlineResourcesKey = "tesx:rc:r";
    using Retrieved = std::function<void(bool)>;

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    std::int32_t AppVersionForConfigs() const { return m_appVersionForConfigs; }
    void SetAppVersionForConfigs(std::int32_t version) { m_appVersionForConfigs = version; }
    /// The resources came from the server in this run, and their payloads have settled.
    bool ConfigLoadedFromServer() const { return m_configUpdated; }
    /// Every payload of the current resources has settled, in success or failure.
    bool ConfigPayloadsLoaded() const { return m_configPayloadsLoaded; }
    const OrderedMap<std::string, RemoteConfigResourceRef>& Resources() const { return m_resources; }

    RemoteConfigResourceRef GetResource(const std::string& resourceName) const;

    /// Asks for the latest resources, then fetches their payloads. The operation and the callback get true when
    /// every payload arrived. A resource that the reply does not list is dropped.
    std::shared_ptr<AsyncTessixOperation<bool>> RequestLatestConfig(bool forceGetAll,
                                                                    Retrieved onConfigsRetrieved = nullptr);
    /// Fetches the payloads of the resources held, from the disk where they were kept, without asking the server.
    std::shared_ptr<AsyncTessixOperation<bool>> DownloadConfigPayloads(Retrieved onPayloadsRetrieved = nullptr);
    void UnloadPayloads();

private:
    void LoadOfflineResources();
    void OnConfigReceived(Request& request, const std::shared_ptr<AsyncTessixOperation<bool>>& operation,
                          const Retrieved& callback);
    void DownloadPayloads(bool online, const std::shared_ptr<AsyncTessixOperation<bool>>& operation,
                          const Retrieved& callback);
    void CheckLoadedStateAndNotify(bool online, const std::shared_ptr<AsyncTessixOperation<bool>>& operation,
                                   const Retrieved& callback);

    std::int32_t m_appVersionForConfigs = 0;
    bool m_configUpdated = false;
    bool m_configPayloadsLoaded = false;
    OrderedMap<std::string, RemoteConfigResourceRef> m_resources;
};

} // namespace vusk::Vorlan::Tessix::Services
