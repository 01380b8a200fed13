#pragma once

#include "base/JsonValue.h"
#include "engine/device/IFileSystem.h"
#include "platform/IAnalyticsServices.h"

#include <memory>
#include <optional>

namespace vusk::desktop {

/// A file of the data folder that takes one JSON object a line. When it would pass its cap, its older half is dropped.
/// A line that cannot be written is lost without a word, as on a device that cannot reach the service.
class JsonLinesFile {
public:
    static constexpr std::size_t DEFAULT_CAP_BYTES = 512 * 1024;

    JsonLinesFile(std::shared_ptr<engine::IFileSystem> files, std::string name, std::size_t capBytes);

    void Write(const JsonObject& line);
    const std::string& Name() const { return m_name; }
    int LostLines() const { return m_lostLines; }

private:
    std::shared_ptr<engine::IFileSystem> m_files;
    std::string m_name;
    std::size_t m_capBytes;
    int m_lostLines = 0;
    /// What the file holds, once known.
    std::optional<std::size_t> m_size;
};

/// Stands in for the engine's analytics service: what it would send goes to analytics-engine.jsonl. Until it is
/// initialised, which a device does some time after the start, it refuses every call as not initialised.
class LocalEngineAnalytics final : public platform::IEngineAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics-engine.jsonl";

    explicit LocalEngineAnalytics(std::shared_ptr<engine::IFileSystem> files,
                                  std::size_t capBytes = JsonLinesFile::DEFAULT_CAP_BYTES);

    void SetInitialised(bool initialised) { m_isInitialised = initialised; }
    int RefusedCalls() const { return m_refusedCalls; }
    /// Every event it was handed, taken or refused.
    int EventCalls() const { return m_eventCalls; }

    Result CustomEvent(std::string_view name, const Parameters& parameters) override;
    Result Transaction(std::string_view productId, Decimal amount, std::string_view currencyCode,
                       std::string_view receipt, std::string_view signature) override;
    void SetUserId(std::string_view userId) override;
    void BeginExperiment(std::string_view name) override;
    void EndExperiment() override;
    void StartTimer(std::string_view name) override;
    void StopTimer() override;

private:
    void Record(std::string_view call, JsonObject line);

    JsonLinesFile m_file;
    bool m_isInitialised = true;
    int m_refusedCalls = 0;
    int m_eventCalls = 0;
};

/// Stands in for the cloud analytics service: its manager writes what it would record to analytics-cloud.jsonl.
class LocalCloudAnalytics final : public platform::ICloudAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics-cloud.jsonl";

    explicit LocalCloudAnalytics(std::shared_ptr<engine::IFileSystem> files,
                                 std::size_t capBytes = JsonLinesFile::DEFAULT_CAP_BYTES);
    ~LocalCloudAnalytics() override;

    void UseQuietSettings() override {}
    Manager* GetOrCreateManager(std::string_view applicationId, const Credentials& credentials, std::string_view region,
                                const ManagerConfig& config) override;

private:
    class FileManager;

    JsonLinesFile m_file;
    std::unique_ptr<FileManager> m_manager;
};

/// Stands in for the install-attribution service: events and purchases go to analytics-attribution.jsonl once it has
/// started, and a frame after its start it answers with the conversion data of an install that no campaign brought.
/// Before its start it drops what it is given, as the service does.
class LocalAttribution final : public platform::IAttribution {
public:
    static constexpr const char* FILE_NAME = "analytics-attribution.jsonl";
    static constexpr const char* ORGANIC_INSTALL =
        R"({"af_status":"Organic","af_message":"organic install","is_first_launch":"true"})";

    explicit LocalAttribution(std::shared_ptr<engine::IFileSystem> files,
                              std::size_t capBytes = JsonLinesFile::DEFAULT_CAP_BYTES);

    bool IsStarted() const { return m_isStarted; }
    int DroppedCalls() const { return m_droppedCalls; }

    void Initialise(std::string_view devKey, std::string_view applicationId, std::string receiverNode) override;
    void SetIsDebug(bool isDebug) override { m_isDebug = isDebug; }
    void Start() override;
    void TrackInAppEvent(std::string_view name, const Values& values) override;
    void ValidateAndTrackPurchase(std::string_view publicKey, std::string_view signature, std::string_view purchaseData,
                                  std::string_view price, std::string_view currency, const Values& extras) override;

private:
    JsonLinesFile m_file;
    std::string m_receiverNode;
    bool m_isInitialised = false;
    bool m_isDebug = false;
    bool m_isStarted = false;
    int m_droppedCalls = 0;
};

/// Stands in for the social network's app events, which go to analytics-social.jsonl.
class LocalSocialAppEvents final : public platform::ISocialAppEvents {
public:
    static constexpr const char* FILE_NAME = "analytics-social.jsonl";

    explicit LocalSocialAppEvents(std::shared_ptr<engine::IFileSystem> files,
                                  std::size_t capBytes = JsonLinesFile::DEFAULT_CAP_BYTES);

    void LogAppEvent(std::string_view name) override;

private:
    JsonLinesFile m_file;
};

} // namespace vusk::desktop
