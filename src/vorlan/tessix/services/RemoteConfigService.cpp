/*
 * Holds a set of named resources that starts from the copy stored on the device and is replaced as
 * a whole by a good reply of the server. The reply is stored first, then the payloads are fetched,
 * and finished downloads come back to one check, which reports the outcome once nothing is
 * pending. One flag says that the payloads have settled, the other that this happened for a set
 * from the server; a new request clears both.
 */
#include "vorlan/tessix/services/RemoteConfigService.h"

#include "base/Json.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/IRequestManager.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeRemoteConfigService() {
    return std::make_unique<Services::RemoteConfigService>();
}

namespace Services {

using Operation = AsyncTessixOperation<bool>;

void RemoteConfigService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_configPayloadsLoaded = false;
    LoadOfflineResources();
}

void RemoteConfigService::LoadOfflineResources() {
    m_resources.clear();
    const std::optional<std::string> stored = KeyValueStorage::TryGetValue<std::string>(c_offlineResourcesKey);
    const JsonValue tree = stored ? JSON::Deserialise(*stored) : JsonValue();
    const JsonArray* elements = tree.AsArray();
    if (!elements) {
        return;
    }
    for (const JsonValue& element : *elements) {
        const JsonObject* object = element.AsObject();
        auto resource = std::make_shared<RemoteConfigResource>();
        // An element that is no object, or lacks its name or version, is passed over; the rest
        // still load.
        if (object && resource->LoadFromDataTree(*object, false)) {
            m_resources.insert_or_assign(resource->Name(), std::move(resource));
        }
    }
}

RemoteConfigResourceRef RemoteConfigService::GetResource(const std::string& resourceName) const {
    const RemoteConfigResourceRef* found = m_resources.Find(resourceName);
    return found ? *found : nullptr;
}

std::shared_ptr<Operation> RemoteConfigService::RequestLatestConfig(bool forceGetAll, Retrieved onConfigsRetrieved) {
    // Cleared before the request goes out: with m_configPayloadsLoaded still true, the check after
    // the reply would take the new set's outcome for a repeat.
    m_configUpdated = false;
    m_configPayloadsLoaded = false;
    const auto request = Request::Make("/app_config/get");
    request->RequiresSession = false;
    request->SetArgument("app_version_num", m_appVersionForConfigs);
    request->SetArgument("platform", Constants::TessixPlatform);
    if (!forceGetAll) {
        JsonObject versions;
        for (const auto& [name, resource] : m_resources) {
            versions.insert_or_assign(name, resource->Version());
        }
        request->SetArgument("resource_versions", std::move(versions));
    }
    const auto operation = Operation::Make(request);
    request->SetCompleteCallback([this, operation, callback = std::move(onConfigsRetrieved)](Request& done) {
        OnConfigReceived(done, operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

void RemoteConfigService::OnConfigReceived(Request& request, const std::shared_ptr<Operation>& operation,
                                           const Retrieved& callback) {
    const JsonObject* reply = request.ResponseData();
    const JsonArray* elements = reply ? MemberOf(*reply, "resources").AsArray() : nullptr;
    // A failed request leaves the held set and the stored copy as they were, and reports false
    // without looking at payloads.
    if (!request.IsSuccessful() || !elements) {
        operation->Complete(false);
        if (callback) {
            callback(false);
        }
        return;
    }
    // Built apart from m_resources, because GetResource below must still find the old objects by
    // name. A name that the reply omits, or whose element fails to load, is not carried over.
    OrderedMap<std::string, RemoteConfigResourceRef> resources;
    JsonArray stored;
    for (const JsonValue& element : *elements) {
        const JsonObject* object = element.AsObject();
        std::optional<std::string> name = object ? MemberOf(*object, "resource_name").AsString() : std::nullopt;
        if (!name) {
            continue;
        }
        // Whoever holds a resource sees it change in place.
        RemoteConfigResourceRef resource = GetResource(*name);
        if (!resource) {
            resource = std::make_shared<RemoteConfigResource>();
        }
        if (resource->LoadFromDataTree(*object, true)) {
            resources.insert_or_assign(resource->Name(), resource);
            stored.emplace_back(resource->ToDataTree());
        }
        if (const JsonObject* payload = MemberOf(*object, "payload").AsObject()) {
            if (const std::optional<std::string> alias = MemberOf(*payload, "alias").AsString()) {
                ZVKLog::Debug("RemoteConfigLoading | DownloadedPayloadAlias: {0}", *alias);
            }
        }
    }
    // Stored before any payload is fetched, so a download that fails does not cost the next start
    // its set.
    KeyValueStorage::SetValue(c_offlineResourcesKey, JSON::Serialise(JsonValue(std::move(stored))));
    KeyValueStorage::Flush();
    m_resources = std::move(resources);
    DownloadPayloads(true, operation, callback);
}

std::shared_ptr<Operation> RemoteConfigService::DownloadConfigPayloads(Retrieved onPayloadsRetrieved) {
    const auto operation = Operation::Make(nullptr);
    DownloadPayloads(false, operation, onPayloadsRetrieved);
    return operation;
}

void RemoteConfigService::DownloadPayloads(bool online, const std::shared_ptr<Operation>& operation,
                                           const Retrieved& callback) {
    for (const auto& [name, resource] : m_resources) {
        ZVKLog::Debug("RemoteConfigLoading | ResourceToDownload: {0}", name);
        resource->DownloadPayload(false, [this, online, operation, callback](RemoteConfigResource&, PayloadDownload&) {
            CheckLoadedStateAndNotify(online, operation, callback);
        });
    }
    // Needed when no download is left to report, as with an empty set: nothing is pending and
    // nothing has failed, so the outcome is true.
    CheckLoadedStateAndNotify(online, operation, callback);
}

void RemoteConfigService::CheckLoadedStateAndNotify(bool online, const std::shared_ptr<Operation>& operation,
                                                    const Retrieved& callback) {
    if (m_configPayloadsLoaded) {
        // Two payloads that end on one frame both come here; the first has already told the outcome.
        if (operation && !operation->IsComplete()) {
            operation->Complete(false);
        }
        return;
    }
    bool pending = false;
    bool failed = false;
    for (const auto& [name, resource] : m_resources) {
        const auto state = resource->PayloadLoadedState();
        pending |= state == RemoteConfigResource::PayloadState::Pending;
        failed |= state == RemoteConfigResource::PayloadState::Error;
    }
    // The last payload to settle gets past here. With one Downloaded, one Error and one Pending
    // the check waits; once the third arrives, the set counts as loaded and the outcome is false.
    if (pending) {
        return;
    }
    if (online) {
        m_configUpdated = true;
    }
    // Set before the outcome is told, so that a callback reads the new state, and a request it
    // starts can clear the flags without having them set again here.
    m_configPayloadsLoaded = true;
    if (operation) {
        operation->Complete(!failed);
    }
    if (callback) {
        callback(!failed);
    }
}

// Drops the resources' own hold on their downloads; their texts and versions stay available.
void RemoteConfigService::UnloadPayloads() {
    for (const auto& [name, resource] : m_resources) {
        resource->UnloadPayload();
    }
}

} // namespace Services
} // namespace vusk::Vorlan::Tessix
