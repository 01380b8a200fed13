#pragma once

#include "vorlan/cloudsave/ICloudSaveFactory.h"

namespace vusk::Vorlan {

/// Remembers across runs which copy this device last uploaded or took. While the cloud still holds that copy, no other
/// device has saved, and it can be overwritten without asking.
class LastUpload {
public:
    static constexpr std::string_view SAVE_KEY = "AndroidCloudSavePlatform.LastUploadedCloudSave";

    /// A record that cannot be read counts as none.
    void Load(ICloudSaveFactory& factory);
    void Store(std::shared_ptr<const ICloudSaveIdentifier> identifier);

    /// For this run only.
    void Forget() { m_identifier.reset(); }

    bool Exists() const { return m_identifier != nullptr; }
    bool Matches(const CloudProfile& profile) const { return CompareWith(profile) == 0; }
    /// How the copy stands to the last upload, for the log: 2 when there is no last upload.
    int CompareWith(const CloudProfile& profile) const;
    std::string ToString() const { return TextOrNull(m_identifier); }

private:
    std::shared_ptr<const ICloudSaveIdentifier> m_identifier;
};

} // namespace vusk::Vorlan
