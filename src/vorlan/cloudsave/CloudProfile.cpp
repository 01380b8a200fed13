/*
 * Turns a profile copy into JSON text and back. Reading has two stages: Parse only deserialises
 * the text, and Read then fills the members from the result, calling ReadIdentifier for the part
 * that the game's factory has to build. A malformed member is left unset instead of stopping the
 * read, and IsValid later judges the copy by its save data and identifier alone. CreateSaveBlob
 * writes the same three keys that Read looks for.
 */
#include "vorlan/cloudsave/CloudProfile.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/device/IClock.h"
#include "vorlan/cloudsave/CloudSaveLog.h"
#include "vorlan/cloudsave/ICloudSaveFactory.h"

namespace vusk::Vorlan {

namespace {

// These keys are part of the stored format: with one renamed, a blob saved earlier would read as
// if that member were missing.
constexpr const char* IDENTIFIER_KEY = "CloudIdentifier";
constexpr const char* SAVE_DATA_KEY = "ProfileSaveData";
constexpr const char* TIME_STAMP_KEY = "TimeStamp";

DateTime UtcNow() {
    return DateTime::FromUnixSeconds(engine::Service<engine::IClock>().UnixSeconds());
}

// One bad element rejects the whole array: [12, 255] gives two bytes, [12, 256] gives nullopt. An
// empty array gives an empty value that is still present, so it counts as save data.
std::optional<Bytes> ReadBytes(const JsonValue& member) {
    if (!member.AsArray()) {
        return std::nullopt;
    }
    Bytes bytes;
    for (const JsonValue& element : *member.AsArray()) {
        // An element that is no int becomes -1, which lies outside a byte's range and so fails the
        // same check as 256.
        const int number = element.AsInt().value_or(-1);
        if (!std::in_range<std::uint8_t>(number)) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(number));
    }
    return bytes;
}

} // namespace

CloudProfile::CloudProfile(std::optional<Bytes> profileData, std::shared_ptr<const ICloudSaveIdentifier> identifier,
                           bool local)
    : m_lastSavedAt(UtcNow()),
      m_isLocal(local),
      m_profileSaveData(std::move(profileData)),
      m_cloudIdentifier(std::move(identifier)) {}

CloudProfile::CloudProfile(std::string_view savedData, bool local, ICloudSaveFactory& factory) : m_isLocal(local) {
    // Empty text skips Read, which leaves data and identifier unset and the copy not valid.
    if (!savedData.empty()) {
        Read(Parse(savedData), savedData.size(), factory);
    }
}

CloudProfile::CloudProfile(const JsonValue& blob, std::size_t size, bool local, ICloudSaveFactory& factory)
    : m_isLocal(local) {
    Read(blob, size, factory);
}

JsonValue CloudProfile::Parse(std::string_view savedData) {
    return JSON::Deserialise(savedData);
}

void CloudProfile::Read(const JsonValue& blob, std::size_t size, ICloudSaveFactory& factory) {
    // Set before anything can fail, so that the early return and an unreadable time stamp both
    // leave the current time.
    m_lastSavedAt = UtcNow();
    CloudSaveLog::Log("CloudProfile.CloudProfile CloudProfile from data");
    if (!blob.AsObject()) {
        CloudSaveLog::Log("CloudProfile.CloudProfile Loaded data is invalid (cannot read as dictionary!) : {0} bytes",
                          size);
        return;
    }

    m_profileSaveData = ReadBytes(blob[SAVE_DATA_KEY]);
    if (const JsonValue* identifier = blob.Find(IDENTIFIER_KEY)) {
        ReadIdentifier(*identifier, factory);
    }
    const auto timeStamp = DateTime::Parse(blob[TIME_STAMP_KEY].AsString().value_or(""), Culture::Device());
    if (timeStamp) {
        m_lastSavedAt = timeStamp->WithKind(DateTimeKind::Utc);
    }
    CloudSaveLog::Log(
        "CloudProfile.CloudProfile parse foundSaveData: {0}, foundCloudIdentifier: {1}, foundTimestamp: {2} ",
        m_profileSaveData.has_value(), m_cloudIdentifier != nullptr, timeStamp.has_value());
}

void CloudProfile::ReadIdentifier(const JsonValue& member, ICloudSaveFactory& factory) {
    const auto identifier = factory.CreateBlankIdentifier();
    try {
        if (const JsonObject* data = member.AsObject()) {
            identifier->PopulateFromData(*data);
        }
        // Assigned only once PopulateFromData has returned: if it throws, the member stays null
        // and the copy is not valid.
        m_cloudIdentifier = identifier;
        CloudSaveLog::Log("CloudProfile.CloudProfile identifier: {0}", *identifier);
    } catch (const std::exception& exception) {
        CloudSaveLog::Log("CloudProfile.CloudProfile identifier is malformed: {0}", exception.what());
    }
}

std::string CloudProfile::CreateSaveBlob() const {
    // Both the identifier and the save data are dereferenced below, and IsValid is what guarantees
    // that they exist.
    if (!IsValid()) {
        throw std::logic_error("A cloud copy that is not valid cannot be saved");
    }
    JsonObject blob;
    blob[IDENTIFIER_KEY] = m_cloudIdentifier->ToDictionary();
    // Each byte becomes one JSON number, the form that ReadBytes accepts: the bytes 7 and 255 are
    // written as [7, 255].
    blob[SAVE_DATA_KEY] = JsonArray(m_profileSaveData->begin(), m_profileSaveData->end());
    blob[TIME_STAMP_KEY] = m_lastSavedAt.ToString("G", Culture::Device());
    std::string text = JSON::Serialise(std::move(blob));
    CloudSaveLog::Log("CloudProfile.CreateSaveBlob blob: {0} bytes", text.size());
    return text;
}

std::string CloudProfile::ToString() const {
    return Format("CloudProfile: ProfileSaveData Length: {0}, CloudIdentifier: '{1}', LastSavedAt: {2}",
                  m_profileSaveData ? std::to_string(m_profileSaveData->size()) : "null", TextOrNull(m_cloudIdentifier),
                  m_lastSavedAt);
}

} // namespace vusk::Vorlan
