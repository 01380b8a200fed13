/*
 * Starts the attribution service from the configuration and takes in its answers. The service is
 * told the name of a receiving node; the callbacks component forwards each answer to the matching
 * Notify method of the singleton. Conversion and attribution answers are stored before their event
 * is raised, so a late reader can still query them, while the outcomes of purchase checks exist
 * only in the event.
 */
#include "vorlan/analytics/AppsFlyerManager.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "platform/IAnalyticsServices.h"
#include "vorlan/core/ConfigManager.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {

void AppsFlyerConfig::Describe(engine::Type<AppsFlyerConfig>& type) {
    type.Field("DevKey", &AppsFlyerConfig::DevKey)
        .Field("SandboxPurchases", &AppsFlyerConfig::SandboxPurchases)
        .Field("EnableDebugLogging", &AppsFlyerConfig::EnableDebugLogging);
}

void AppsFlyerManager::Describe(engine::Type<AppsFlyerManager>& type) {
    type.Field("eventRecipient", &AppsFlyerManager::m_eventRecipient);
}

void AppsFlyerManager::OnCreate() {
    // Done before the checks below, so the node outlives scene loads even when the service cannot
    // start.
    engine::Scenes::KeepAcrossLoads(GetNode());
    // The configuration has to be available by now: it is looked up once, and a miss is not tried
    // again later.
    m_config = ConfigManager::Instance().GetConfig<AppsFlyerConfig>();
    if (!m_config) {
        ZVKLog::Warning("AppsFlyerConfig is not set on ConfigManager! AppsFlyer will not function!");
        return;
    }
    auto* service = engine::FindService<platform::IAttribution>();
    if (!service) {
        return;
    }
    // The service gets a name, not a node, so the name has to match the node that carries the
    // callbacks component.
    const std::string receiver = m_eventRecipient.empty() ? GetNode().Name() : m_eventRecipient;
    service->Initialise(m_config->DevKey, Parameters::Device().bundleIdentifier, receiver);
    // Set before Start, so that the chosen debug mode is already in force when the service starts.
    service->SetIsDebug(m_config->EnableDebugLogging);
    service->Start();
    // Reached only after the three calls have returned; a missing configuration or service leaves
    // it false.
    m_isStarted = true;
}

// Also false when no configuration was found, so the Notify methods can ask without testing
// m_config themselves.
bool AppsFlyerManager::LogsPayloads() const {
    return m_config && m_config->EnableDebugLogging;
}

void AppsFlyerManager::NotifyReceivedConversionData(std::string_view conversionData) {
    if (LogsPayloads()) {
        ZVKLog::Info("AppsFlyer conversion data: {0}", conversionData);
    }
    m_conversionDataRaw = conversionData;
    const JsonValue parsed = JSON::Deserialise(conversionData);
    // The object is copied, since parsed ends with this method. Text that is no object clears the
    // earlier data: "[1,2]" stays readable as raw text, but HasConversionData() turns false.
    m_conversionData = parsed.AsObject() ? std::optional<JsonObject>(*parsed.AsObject()) : std::nullopt;
    // Raw text and parsed object are both in place here, so a listener may read either from the
    // manager.
    if (ReceivedConversionData.HasListeners()) {
        ReceivedConversionData.Raise(m_conversionDataRaw);
    }
}

void AppsFlyerManager::NotifyReceivedConversionDataWithError(std::string_view error) {
    if (LogsPayloads()) {
        ZVKLog::Info("AppsFlyer conversion data error: {0}", error);
    }
    // An error does not clear conversion data received before, nor does later data clear the
    // error, so both can be set at once.
    m_conversionError = error;
    if (ReceivedConversionDataWithError.HasListeners()) {
        ReceivedConversionDataWithError.Raise(m_conversionError);
    }
}

// The result is not kept, so one that arrives without a listener is lost. The string passed on is
// a temporary, and a listener has to copy what it needs afterwards.
void AppsFlyerManager::NotifyFinishedValidateReceipt(std::string_view validateResult) {
    if (FinishedValidateReceiptSuccess.HasListeners()) {
        FinishedValidateReceiptSuccess.Raise(std::string(validateResult));
    }
}

void AppsFlyerManager::NotifyFinishedValidateReceiptWithError(std::string_view error) {
    if (FinishedValidateReceiptWithError.HasListeners()) {
        FinishedValidateReceiptWithError.Raise(std::string(error));
    }
}

void AppsFlyerManager::NotifyAppOpenedAttribution(std::string_view validateResult) {
    // Kept as it came, without the parsing that conversion data gets.
    m_attributionLink = validateResult;
    if (AppOpenedAttribution.HasListeners()) {
        AppOpenedAttribution.Raise(m_attributionLink);
    }
}

void AppsFlyerManager::NotifyAppOpenedAttributionFailure(std::string_view error) {
    m_attributionError = error;
    if (AppOpenedAttributionFailure.HasListeners()) {
        AppOpenedAttributionFailure.Raise(m_attributionError);
    }
}

// The event carries no argument, so a listener cannot tell from it which purchase was checked.
void AppsFlyerManager::NotifyInAppBillingSuccess() {
    if (InAppBillingValidateSuccess.HasListeners()) {
        InAppBillingValidateSuccess.Raise();
    }
}

void AppsFlyerManager::NotifyInAppBillingFailure(std::string_view error) {
    if (InAppBillingValidateFailure.HasListeners()) {
        InAppBillingValidateFailure.Raise(std::string(error));
    }
}

// The quoted names are the contract with the service, which addresses its answers by them. A new
// callback needs a method and an entry here.
void AppsFlyerVorlanCallbacks::Describe(engine::Type<AppsFlyerVorlanCallbacks>& type) {
    type.Action("onConversionDataSuccess", &AppsFlyerVorlanCallbacks::onConversionDataSuccess)
        .Action("onConversionDataFail", &AppsFlyerVorlanCallbacks::onConversionDataFail)
        .Action("didFinishValidateReceipt", &AppsFlyerVorlanCallbacks::didFinishValidateReceipt)
        .Action("didFinishValidateReceiptWithError", &AppsFlyerVorlanCallbacks::didFinishValidateReceiptWithError)
        .Action("onAppOpenAttribution", &AppsFlyerVorlanCallbacks::onAppOpenAttribution)
        .Action("onAppOpenAttributionFailure", &AppsFlyerVorlanCallbacks::onAppOpenAttributionFailure)
        .Action("onInAppBillingSuccess", &AppsFlyerVorlanCallbacks::onInAppBillingSuccess)
        .Action("onInAppBillingFailure", &AppsFlyerVorlanCallbacks::onInAppBillingFailure);
}

// Instance() is used without a null test, here and in the callbacks below, so the manager has to
// be there whenever an answer arrives.
void AppsFlyerVorlanCallbacks::onConversionDataSuccess(std::string payload) {
    AppsFlyerManager::Instance()->NotifyReceivedConversionData(payload);
}

void AppsFlyerVorlanCallbacks::onConversionDataFail(std::string error) {
    AppsFlyerManager::Instance()->NotifyReceivedConversionDataWithError(error);
}

void AppsFlyerVorlanCallbacks::didFinishValidateReceipt(std::string result) {
    AppsFlyerManager::Instance()->NotifyFinishedValidateReceipt(result);
}

void AppsFlyerVorlanCallbacks::didFinishValidateReceiptWithError(std::string error) {
    AppsFlyerManager::Instance()->NotifyFinishedValidateReceiptWithError(error);
}

void AppsFlyerVorlanCallbacks::onAppOpenAttribution(std::string payload) {
    AppsFlyerManager::Instance()->NotifyAppOpenedAttribution(payload);
}

void AppsFlyerVorlanCallbacks::onAppOpenAttributionFailure(std::string error) {
    AppsFlyerManager::Instance()->NotifyAppOpenedAttributionFailure(error);
}

void AppsFlyerVorlanCallbacks::onInAppBillingSuccess() {
    AppsFlyerManager::Instance()->NotifyInAppBillingSuccess();
}

void AppsFlyerVorlanCallbacks::onInAppBillingFailure(std::string error) {
    AppsFlyerManager::Instance()->NotifyInAppBillingFailure(error);
}

} // namespace vusk::Vorlan
