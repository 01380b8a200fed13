#pragma once

#include "base/Bytes.h"
#include "base/DateTime.h"
#include "vorlan/cloudsave/ICloudSaveIdentifier.h"

#include <memory>

namespace vusk::Vorlan {

class ICloudSaveFactory;

/// One copy of a profile: the exported store, and a summary of how far it has come.
class CloudProfile {
public:
    /// A copy made now.
    CloudProfile(std::optional<Bytes> profileData, std::shared_ptr<const ICloudSaveIdentifier> identifier, bool local);

    /// Reads a blob. Never throws: whatever is malformed gives a copy that is not valid, except that an unreadable
    /// time stamp only makes the copy's time now.
    CloudProfile(std::string_view savedData, bool local, ICloudSaveFactory& factory);
    /// The same from a blob of `size` bytes that Parse has read already.
    CloudProfile(const JsonValue& blob, std::size_t size, bool local, ICloudSaveFactory& factory);

    /// The first part of reading a blob, which takes long for a large copy and needs nothing of the game, so that it
    /// may run on another thread.
    static JsonValue Parse(std::string_view savedData);

    bool IsValid() const { return m_profileSaveData && m_cloudIdentifier; }
    bool IsLocal() const { return m_isLocal; }
    void SetIsLocal(bool isLocal) { m_isLocal = isLocal; }
    DateTime LastSavedAt() const { return m_lastSavedAt; }

    /// Throws when the copy has none.
    const Bytes& ProfileSaveData() const { return m_profileSaveData.value(); }

    /// Null when the copy has none.
    const std::shared_ptr<const ICloudSaveIdentifier>& CloudIdentifier() const { return m_cloudIdentifier; }

    /// The JSON text that is kept in the cloud. Throws for a copy that is not valid.
    std::string CreateSaveBlob() const;

    std::string ToString() const;

private:
    void Read(const JsonValue& blob, std::size_t size, ICloudSaveFactory& factory);
    void ReadIdentifier(const JsonValue& member, ICloudSaveFactory& factory);

    DateTime m_lastSavedAt;
    bool m_isLocal;
    std::optional<Bytes> m_profileSaveData;
    std::shared_ptr<const ICloudSaveIdentifier> m_cloudIdentifier;
};

using CloudProfilePtr = std::shared_ptr<const CloudProfile>;

inline bool IsValid(const CloudProfilePtr& profile) {
    return profile && profile->IsValid();
}

/// The text form of a copy or an identifier that may be absent.
template <class T>
std::string TextOrNull(const std::shared_ptr<T>& object) {
    return object ? object->ToString() : "null";
}

} // namespace vusk::Vorlan
