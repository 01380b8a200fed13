#pragma once

#include "engine/scene/Component.h"
#include "vorlan/analytics/AnalyticEvent.h"

namespace vusk::Vorlan {

/// A purchase with real money that has gone through.
struct ProductPurchase {
    std::string productId;
    std::string category;
    float price = 0;
    std::string localisedPrice;
    std::string currencyCode;
    std::optional<std::string> transactionIdentifier;
    std::string receipt;
    std::string lteId;
    std::string pricingType;
    std::optional<std::string> subscriptionType;
    std::string purchaseDetails;
    /// From the store: "TransactionId", "Signature", "PurchaseData" and "Receipt".
    OrderedMap<std::string, std::string> transactionData;
};

/// Turns the game's events into the calls of one analytics service. Content sets it up and lists it on the hub.
class AnalyticsProvider : public engine::Component {
public:
    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;
    virtual void Send(const AnalyticEvent& analyticEvent) = 0;
    virtual void MonetisationEvent(const ProductPurchase& purchase, int quantity) = 0;

    virtual void SetUserID(std::string_view /*userId*/) {}
    virtual void BeginExperiment(std::string_view /*experimentName*/) {}
    virtual void EndExperiment() {}
    virtual void StartTimer(std::string_view /*timerName*/) {}
    virtual void StopAllTimers() {}
};

} // namespace vusk::Vorlan
