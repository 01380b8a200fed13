/*
 * Fetches remote configuration through a platform service and hands out its values and bundles.
 * Both fetch routines start an operation of the service and share one wait, which ends once the
 * callback lowers the waiting flag or a time limit passes. Initialise supplies the platform client
 * that the rest depends on. Lookups ask the service afresh on each call, and a missing service
 * gives an empty result, not an error.
 */
#include "game/gameserver/RemoteConfigManager.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/core/ZipContent.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/services/RemoteConfigService.h"

namespace vusk::game {

using Vorlan::ZVKLog;
using Vorlan::Tessix::RemoteConfigResourceRef;
using Vorlan::Tessix::Services::RemoteConfigService;

void RemoteConfigManager::Describe(engine::Type<RemoteConfigManager>& type) {
    type.Base<engine::Component>().Field("remoteConfigVersion", &RemoteConfigManager::m_remoteConfigVersion);
}

void RemoteConfigManager::Initialise(Vorlan::Tessix::TessixManager* tessixManager) {
    m_tessixManager = tessixManager;
    if (RemoteConfigService* service = Service()) {
        service->SetAppVersionForConfigs(m_remoteConfigVersion);
    }
}

void RemoteConfigManager::Shutdown() {
    if (RemoteConfigService* service = Service()) {
        service->UnloadPayloads();
    }
}

// Null both without a platform client and without the service in it, so callers need a single
// check.
RemoteConfigService* RemoteConfigManager::Service() const {
    return m_tessixManager ? m_tessixManager->GetService<RemoteConfigService>() : nullptr;
}

engine::Routine RemoteConfigManager::UpdateRemoteConfig(bool forceRefresh) {
    ZVKLog::Info("RemoteConfigLoading | UpdateRemoteConfig RemoteConfigVersion: {0}", m_remoteConfigVersion);
    RemoteConfigService* service = Service();
    // Without a service the routine ends at once and OnRemoteConfigsUpdated is not raised, so a
    // listener can't count on one event per call.
    if (!service) {
        co_return;
    }
    auto operation =
        service->RequestLatestConfig(forceRefresh, [this](bool success) { RemoteConfigsUpdated(success); });
    m_waitingForRemoteConfigsToUpdate = true;
    co_await WaitToSettle(std::move(operation));
}

engine::Routine RemoteConfigManager::GetCachedPayloads() {
    ZVKLog::Info("RemoteConfigLoading | GetCachedPayloads RemoteConfigVersion: {0}", m_remoteConfigVersion);
    RemoteConfigService* service = Service();
    if (!service) {
        co_return;
    }
    // It does not raise the waiting flag itself, so it waits only for an update that is still waiting.
    co_await WaitToSettle(service->DownloadConfigPayloads([this](bool success) { RemoteConfigsUpdated(success); }));
}

engine::Routine
RemoteConfigManager::WaitToSettle(std::shared_ptr<Vorlan::Tessix::AsyncTessixOperation<bool>> operation) {
    co_await operation;
    // The limit counts from the end of the operation, not from its start: after a download of 8
    // seconds whose callback has already run, the wait ends at once and the log shows about 0s.
    const double noted = engine::Time::Now();
    co_await engine::Until(
        [this, noted] { return !m_waitingForRemoteConfigsToUpdate || engine::Time::Now() - noted > SETTLE_SECONDS; });
    ZVKLog::Info("RemoteConfigLoading | DownloadingRemoteConfigRequest: {0}s / {1}s", engine::Time::Now() - noted,
                 SETTLE_SECONDS);
}

// A failed update ends the wait and raises the event just as a successful one does; listeners are
// not told which it was.
void RemoteConfigManager::RemoteConfigsUpdated(bool /*success*/) {
    m_waitingForRemoteConfigsToUpdate = false;
    OnRemoteConfigsUpdated.Raise();
}

RemoteConfigResourceRef RemoteConfigManager::GetRemoteResource(const std::string& resourceName) const {
    RemoteConfigService* service = Service();
    return service ? service->GetResource(resourceName) : nullptr;
}

// Empty when the service, the resource or the key is missing; a key stored with an empty text
// still gives a value.
std::optional<std::string> RemoteConfigManager::GetRemoteValue(std::string_view resourceName,
                                                               std::string_view key) const {
    const RemoteConfigResourceRef resource = GetRemoteResource(std::string(resourceName));
    if (!resource) {
        return std::nullopt;
    }
    const auto found = resource->ResourceData().find(std::string(key));
    return found == resource->ResourceData().end() ? std::nullopt : std::optional(found->second);
}

std::shared_ptr<const engine::IContentSource>
RemoteConfigManager::GetRemoteAssetAndUnloadResource(const std::string& resourceName, bool showWarning) {
    const RemoteConfigResourceRef resource = GetRemoteResource(resourceName);
    const std::shared_ptr<Vorlan::Tessix::PayloadDownload> download = resource ? resource->Payload() : nullptr;
    if (!download) {
        if (showWarning) {
            ZVKLog::Warning("There is no remote asset with resource name: {0}", resourceName);
        }
        return nullptr;
    }
    // An unfinished download keeps its payload, so a later call can still get the bundle.
    if (!download->IsDone() || !download->Error().empty()) {
        return nullptr;
    }
    std::shared_ptr<const engine::IContentSource> bundle;
    // The bytes are copied into the bundle before the payload is unloaded, so the order matters. A
    // payload that is no bundle is unloaded too, and gives null.
    if (download->IsBundle()) {
        bundle = std::make_shared<Vorlan::ZipContent>(Bytes(download->Text().begin(), download->Text().end()));
    }
    resource->UnloadPayload();
    if (!bundle) {
        ZVKLog::Error("Failed to load remote asset with resource name: {0}", resourceName);
    }
    return bundle;
}

} // namespace vusk::game
