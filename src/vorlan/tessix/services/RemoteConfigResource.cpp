/*
 * Holds one named, versioned set of configuration texts and, if the configuration describes one,
 * the download of its payload file. LoadFromDataTree takes in a new configuration and decides
 * whether an existing download still fits it, DownloadPayload starts the transfer, and
 * PayloadLoadedState derives the progress from the description and the download together. A null
 * description means there is no payload; a null download means none has been started for the
 * present description.
 */
#include "vorlan/tessix/services/RemoteConfigResource.h"

#include "base/Format.h"
#include "base/Json.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/Helpers.h"

namespace vusk::Vorlan::Tessix {

RemoteConfigResource::PayloadState RemoteConfigResource::PayloadLoadedState() const {
    if (!m_payloadData) {
        return PayloadState::None;
    }
    // A payload that is described but not yet requested also counts as pending, so this state
    // alone does not mean a transfer is running.
    if (!m_payload) {
        return PayloadState::Pending;
    }
    // Tested before IsDone, so a download with an error text is reported as failed even if it also
    // counts as done.
    if (!m_payload->Error().empty()) {
        return PayloadState::Error;
    }
    return m_payload->IsDone() ? PayloadState::Downloaded : PayloadState::Pending;
}

std::string RemoteConfigResource::GetResourceValue(const std::string& key, const std::string& defaultSetting) const {
    const auto found = m_kvpData.find(key);
    return found == m_kvpData.end() ? defaultSetting : found->second;
}

bool RemoteConfigResource::LoadFromDataTree(const JsonObject& dataTree, bool online) {
    std::string version;
    std::string name;
    // Read into locals first, so a tree without either member leaves the resource exactly as it
    // was.
    if (!Helpers::TryGetTypedValue(dataTree, "resource_version", version) ||
        !Helpers::TryGetTypedValue(dataTree, "resource_name", name)) {
        return false;
    }
    m_name = std::move(name);
    m_version = std::move(version);
    if (const JsonObject* values = MemberOf(dataTree, "key_values").AsObject()) {
        // Replaces the whole set, so keys missing from the new configuration disappear. If
        // "key_values" is absent or no object, the old values stay.
        m_kvpData.clear();
        for (const auto& [key, value] : *values) {
            // Values that are not text are left out, so looking them up gives the caller's
            // default.
            if (std::optional<std::string> text = value.AsString()) {
                m_kvpData.insert_or_assign(key, std::move(*text));
            }
        }
    }
    m_resourceState = online ? ResourceState::LoadedOnline : ResourceState::LoadedOffline;

    const std::shared_ptr<PayloadDescription> payload =
        PayloadDescription::CreateFromDataTree(MemberOf(dataTree, "payload"));
    // Hash and CRC decide whether it is the same file; a new Version or URL alone does not discard
    // the download.
    if (payload && m_payloadData && payload->Hash == m_payloadData->Hash && payload->CRC == m_payloadData->CRC) {
        // The same file keeps its download, but is fetched again, should that be needed, from where the server
        // says it is now: the machine's own server may have come back on another port.
        m_payloadData = payload;
        return true;
    }
    // A changed, missing or unreadable payload drops the old download, so that its content is not
    // taken for the new file's.
    m_payload = nullptr;
    m_payloadData = payload;
    return true;
}

// Writes the members that LoadFromDataTree reads. The load state is left out, since the loader
// sets it from its `online` argument.
JsonObject RemoteConfigResource::ToDataTree() const {
    JsonObject values;
    for (const auto& [key, value] : m_kvpData) {
        values.insert_or_assign(key, value);
    }
    JsonObject tree{{"resource_name", m_name}, {"resource_version", m_version}, {"key_values", std::move(values)}};
    if (m_payloadData) {
        tree.insert_or_assign("payload", m_payloadData->ToDataTree());
    }
    return tree;
}

void RemoteConfigResource::DownloadPayload(bool force, Finished onDownloadFinished) {
    // Without `force`, a download that is running or has ended well is kept, and only a failed or
    // missing one is started. Returning here does not call `onDownloadFinished`, so callers must
    // not wait for it.
    if (!m_payloadData || (!force && m_payload && m_payload->Error().empty())) {
        return;
    }
    WWWDownloader* downloader = CoreObjectManager::Downloader();
    if (!downloader) {
        ZVKLog::Error("There is no payload downloader for the resource {0}", m_name);
        return;
    }
    // A resource that the next configuration drops may go before its download ends.
    m_payload = downloader->DownloadPayload(
        *m_payloadData, [self = weak_from_this(), callback = std::move(onDownloadFinished)](PayloadDownload& download) {
            // The lock keeps the resource alive during the callback. It succeeds only for a
            // resource owned by a shared_ptr; for any other the callback is never called.
            if (const auto resource = self.lock(); resource && callback) {
                callback(*resource, download);
            }
        });
}

std::string RemoteConfigResource::ToString() const {
    JsonObject values;
    for (const auto& [key, value] : m_kvpData) {
        values.insert_or_assign(key, value);
    }
    return Format("[RemoteConfigResource: Name={0}, Version={1}, State={2}, ResourceData={3}, PayloadDescription={4}]",
                  m_name, m_version, m_resourceState, JSON::Serialise(JsonValue(std::move(values))),
                  m_payloadData ? m_payloadData->ToString() : std::string());
}

} // namespace vusk::Vorlan::Tessix
