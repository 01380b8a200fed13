#pragma once

#include "base/Decimal.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vusk::platform {

/// The engine's own analytics service, and its recorder of experiments and timers for remote tuning.
class IEngineAnalytics {
public:
    enum class Result { Ok, NotInitialized, Failed };
    using Parameter = std::variant<bool, int, float, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Parameter>>;

    virtual ~IEngineAnalytics() = default;

    virtual Result CustomEvent(std::string_view name, const Parameters& parameters) = 0;
    virtual Result Transaction(std::string_view productId, Decimal amount, std::string_view currencyCode,
                               std::string_view receipt, std::string_view signature) = 0;
    virtual void SetUserId(std::string_view userId) = 0;

    virtual void BeginExperiment(std::string_view name) = 0;
    virtual void EndExperiment() = 0;
    virtual void StartTimer(std::string_view name) = 0;
    virtual void StopTimer() = 0;
};

/// A cloud mobile-analytics service. A manager, made once for an application, records events and purchases and
/// follows the game's sessions; the service uploads on its own.
class ICloudAnalytics {
public:
    struct Credentials {
        std::string accountIdentifier;
        std::string identityPoolIdentifier;
        std::string unauthenticatedRole;
        std::string authenticatedRole;
        std::string region;
    };
    struct ManagerConfig {
        bool allowUseDataNetwork = true;
        int sessionTimeoutSeconds = 60;
    };
    struct CustomEvent {
        std::string eventType;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::vector<std::pair<std::string, double>> metrics;
    };
    struct MonetizationEvent {
        double itemPrice = 0;
        std::string productId;
        std::string formattedItemPrice;
        double quantity = 0;
        std::string currency;
        std::string transactionId;
        std::string store;
    };

    class Manager {
    public:
        virtual ~Manager() = default;
        virtual void PauseSession() = 0;
        virtual void ResumeSession() = 0;
        virtual void RecordEvent(const CustomEvent& event) = 0;
        virtual void RecordEvent(const MonetizationEvent& event) = 0;
    };

    virtual ~ICloudAnalytics() = default;

    /// The service's own logging off, and its requests through the engine.
    virtual void UseQuietSettings() = 0;
    /// The one manager of the application, made on the first call. Null when the service cannot make one.
    virtual Manager* GetOrCreateManager(std::string_view applicationId, const Credentials& credentials,
                                        std::string_view region, const ManagerConfig& config) = 0;
};

/// The install-attribution service. Its answers arrive later as messages to the named receiver node: the actions
/// "onConversionDataSuccess", "onConversionDataFail", "onAppOpenAttribution", "onAppOpenAttributionFailure",
/// "didFinishValidateReceipt", "didFinishValidateReceiptWithError", "onInAppBillingSuccess" and
/// "onInAppBillingFailure".
class IAttribution {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAttribution() = default;

    virtual void Initialise(std::string_view devKey, std::string_view applicationId, std::string receiverNode) = 0;
    virtual void SetIsDebug(bool isDebug) = 0;
    virtual void Start() = 0;
    virtual void TrackInAppEvent(std::string_view name, const Values& values) = 0;
    /// The service checks the purchase with the store before it counts its revenue.
    virtual void ValidateAndTrackPurchase(std::string_view publicKey, std::string_view signature,
                                          std::string_view purchaseData, std::string_view price,
                                          std::string_view currency, const Values& extras) = 0;
};

/// The social network's app events.
class ISocialAppEvents {
public:
    virtual ~ISocialAppEvents() = default;

    virtual void LogAppEvent(std::string_view name) = 0;
};

} // namespace vusk::platform
