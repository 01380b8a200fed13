#pragma once

#include "base/Enum.h"
#include "base/JsonValue.h"
#include "vorlan/tessix/WWWDownloader.h"
#include "vorlan/tessix/services/PayloadDescription.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vusk::Vorlan::Tessix {

/// One named piece of the remote configuration: a version, a table of texts by key and, at most, one file to
/// download, such as a bundle of the game's tables.
class RemoteConfigResource : public std::enable_shared_from_this<RemoteConfigResource> {
public:
    VUSK_NESTED_ENUM(ResourceState, NotInitialised = 0, LoadedOffline = 1, LoadedOnline = 2);
    VUSK_NESTED_ENUM(PayloadState, None = 0, Pending = 1, Error = 2, Downloaded = 3);
    using Finished = std::function<void(RemoteConfigResource&, PayloadDownload&)>;

    const std::string& Name() const { return m_name; }
    const std::string& Version() const { return m_version; }
    ResourceState State() const { return m_resourceState; }
    /// Read directly by whoever wants a value.
    const std::map<std::string, std::string>& ResourceData() const { return m_kvpData; }
    const std::shared_ptr<PayloadDescription>& GetPayloadDescription() const { return m_payloadData; }
    /// The payload's current download; null before one starts and after it is unloaded.
    const std::shared_ptr<PayloadDownload>& Payload() const { return m_payload; }
    PayloadState PayloadLoadedState() const;

    std::string GetResourceValue(const std::string& key, const std::string& defaultSetting) const;

    /// False, with nothing changed, without a text "resource_name" and "resource_version". A payload with the same
    /// hash and CRC as the one held keeps its download.
    bool LoadFromDataTree(const JsonObject& dataTree, bool online);
    JsonObject ToDataTree() const;

    /// Starts fetching the payload, unless a download that has not failed is there already and `force` is false.
    void DownloadPayload(bool force, Finished onDownloadFinished);
    void UnloadPayload() { m_payload = nullptr; }

    std::string ToString() const;

private:
    std::string m_name;
    std::string m_version;
    ResourceState m_resourceState = ResourceState::NotInitialised;
    std::map<std::string, std::string> m_kvpData;
    std::shared_ptr<PayloadDescription> m_payloadData;
    std::shared_ptr<PayloadDownload> m_payload;
};

using RemoteConfigResourceRef = std::shared_ptr<RemoteConfigResource>;

} // namespace vusk::Vorlan::Tessix
