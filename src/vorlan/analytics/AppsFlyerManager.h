#pragma once

#include "base/Event.h"
#include "base/JsonValue.h"
#include "engine/content/Type.h"
#include "vorlan/core/Singleton.h"

#include <optional>
#include <string>

namespace vusk::Vorlan {

/// The settings of the install-attribution service, under AppsFlyerConfig in the library's configuration.
struct AppsFlyerConfig {
    static void Describe(engine::Type<AppsFlyerConfig>& type);

    /// Issued by the service for the application. A setting, empty unless the build is given one.
    std::string DevKey;
    bool SandboxPurchases = false;
    /// The service's own debug output, and the raw answers in the log.
    bool EnableDebugLogging = false;
};

/// Starts the install-attribution service when it is made, and keeps what the service answers: the install's
/// conversion data (its campaign and media source), which arrives some time after the start, the attribution of an
/// app opening, and the outcomes of purchase checks.
class AppsFlyerManager final : public Singleton<AppsFlyerManager> {
public:
    static void Describe(engine::Type<AppsFlyerManager>& type);

    const std::string& ConversionDataRaw() const { return m_conversionDataRaw; }
    /// The conversion data as an object; null until it arrives, or when it was no object.
    const JsonObject* ConversionData() const { return m_conversionData ? &*m_conversionData : nullptr; }
    bool HasConversionData() const { return m_conversionData.has_value(); }
    const std::string& ConversionError() const { return m_conversionError; }
    const std::string& AttributionLink() const { return m_attributionLink; }
    const std::string& AttributionError() const { return m_attributionError; }
    /// Whether the service was started.
    bool IsStarted() const { return m_isStarted; }

    void NotifyReceivedConversionData(std::string_view conversionData);
    void NotifyReceivedConversionDataWithError(std::string_view error);
    void NotifyFinishedValidateReceipt(std::string_view validateResult);
    void NotifyFinishedValidateReceiptWithError(std::string_view error);
    void NotifyAppOpenedAttribution(std::string_view validateResult);
    void NotifyAppOpenedAttributionFailure(std::string_view error);
    void NotifyInAppBillingSuccess();
    void NotifyInAppBillingFailure(std::string_view error);

    Event<const std::string&> ReceivedConversionData;
    Event<const std::string&> ReceivedConversionDataWithError;
    Event<const std::string&> FinishedValidateReceiptSuccess;
    Event<const std::string&> FinishedValidateReceiptWithError;
    Event<const std::string&> AppOpenedAttribution;
    Event<const std::string&> AppOpenedAttributionFailure;
    Event<> InAppBillingValidateSuccess;
    Event<const std::string&> InAppBillingValidateFailure;

private:
    /// Starts the service as early as it can, so that the events of the start-up reach it.
    void OnCreate() override;
    bool LogsPayloads() const;

    std::shared_ptr<AppsFlyerConfig> m_config;
    /// The node whose callbacks component hears the service; the manager's own when empty.
    std::string m_eventRecipient;
    std::string m_conversionDataRaw;
    std::optional<JsonObject> m_conversionData;
    std::string m_conversionError;
    std::string m_attributionLink;
    std::string m_attributionError;
    bool m_isStarted = false;
};

/// Where the attribution service's answers arrive, by the names of its callbacks; each goes on to the manager.
class AppsFlyerVorlanCallbacks final : public engine::Component {
public:
    static void Describe(engine::Type<AppsFlyerVorlanCallbacks>& type);

    void onConversionDataSuccess(std::string payload);
    void onConversionDataFail(std::string error);
    void didFinishValidateReceipt(std::string result);
    void didFinishValidateReceiptWithError(std::string error);
    void onAppOpenAttribution(std::string payload);
    void onAppOpenAttributionFailure(std::string error);
    void onInAppBillingSuccess();
    void onInAppBillingFailure(std::string error);
};

} // namespace vusk::Vorlan
