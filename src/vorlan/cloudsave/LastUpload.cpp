/*
 * Holds one identifier in memory and mirrors it as JSON in the key-value storage. Load falls back
 * to the preferences under the same key, and Store deletes that entry after writing the new one,
 * so an old record moves over at the first store.
 */
#include "vorlan/cloudsave/LastUpload.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "vorlan/cloudsave/CloudSaveLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::Vorlan {

void LastUpload::Load(ICloudSaveFactory& factory) {
    // Cleared first, so that an unreadable or malformed record leaves none.
    m_identifier.reset();
    std::string text = KeyValueStorage::GetValue<std::string>(SAVE_KEY);
    if (text.empty()) {
        // Older versions kept it here.
        text = engine::Service<engine::IPreferences>().GetString(SAVE_KEY);
    }
    const JsonValue record = JSON::Deserialise(text);
    if (!record.AsObject()) {
        return;
    }
    CloudSaveLog::Log("lastSavedData: {0}", text);
    try {
        const auto identifier = factory.CreateBlankIdentifier();
        identifier->PopulateFromData(*record.AsObject());
        m_identifier = identifier;
    } catch (const std::exception& exception) {
        CloudSaveLog::Log("lastSavedData is malformed: {0}", exception.what());
    }
}

void LastUpload::Store(std::shared_ptr<const ICloudSaveIdentifier> identifier) {
    m_identifier = std::move(identifier);
    KeyValueStorage::SetValue(SAVE_KEY, JSON::Serialise(m_identifier->ToDictionary()));
    if (auto& preferences = engine::Service<engine::IPreferences>(); preferences.HasKey(SAVE_KEY)) {
        preferences.DeleteKey(SAVE_KEY);
        preferences.Save();
    }
}

// The 2 is not 0, so Matches is false without a record. With one, the profile must have an
// identifier, as it is dereferenced here.
int LastUpload::CompareWith(const CloudProfile& profile) const {
    return Exists() ? profile.CloudIdentifier()->CompareTo(*m_identifier) : 2;
}

} // namespace vusk::Vorlan
