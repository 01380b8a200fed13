/*
 * Passes each call on to the listed providers through ForEachProvider, which logs a provider's
 * std::exception and goes on to the next. A purchase takes two paths: ProductPurchasedEvent
 * reports the revenue to the providers at once, then returns a descriptive event that reaches them
 * only if the caller sends it. Focus changes of the application drive the sessions.
 */
#include "vorlan/analytics/Analytics.h"

#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {
namespace {

// An identifier set on the purchase wins, even an empty one; the store's entry is the fallback.
// When the result is empty, AnalyticEvent::Add logs it and leaves the attribute out.
std::string TransactionIdOf(const ProductPurchase& purchase) {
    const std::string* fromStore = purchase.transactionData.Find("TransactionId");
    return purchase.transactionIdentifier.value_or(fromStore ? *fromStore : "");
}

} // namespace

void Analytics::Describe(engine::Type<Analytics>& type) {
    type.Field("providers", &Analytics::m_providers);
}

void Analytics::Send(const AnalyticEvent& analyticEvent) {
    ForEachProvider("Analytics | Could not send event with provider",
                    [&](AnalyticsProvider& provider) { provider.Send(analyticEvent); });
}

AnalyticEvent Analytics::UserInfoEvent() {
    const platform::DeviceParameters& device = Parameters::Device();
    return Event("User Info")
        .Add("Platform", device.os)
        .Add("OS", device.osVersion)
        .Add("Version", device.appVersion)
        .Add("VersionCode", device.appVersionCode)
        .Add("Language", device.language)
        .Add("Locale", device.locale)
        .Add("Device", device.deviceName)
        .Add("DeviceType", Parameters::DeviceType())
        .Add("Carrier", device.carrier)
        .Add("UDID", device.udid);
}

// The revenue is reported whether or not the caller sends the returned event, and a second call
// for the same purchase reports it again.
std::optional<AnalyticEvent> Analytics::ProductPurchasedEvent(const ProductPurchase& purchase) {
    constexpr int QUANTITY = 1;
    if (purchase.productId.empty()) {
        return std::nullopt;
    }
    ForEachProvider("Analytics | Could not send MonetisationEvent with provider",
                    [&](AnalyticsProvider& provider) { provider.MonetisationEvent(purchase, QUANTITY); });

    // An absent subscription type is sent as "0" rather than left out. Other empty texts in this
    // chain are dropped by Add, each with an error in the log.
    AnalyticEvent event("Real Purchase Success");
    event.Add("Type", purchase.productId)
        .Add("Category", purchase.category)
        .Add("Amount", QUANTITY)
        .Add("Price", purchase.price)
        .Add("CurrencyCode", purchase.currencyCode)
        .Add("LocalisedPrice", purchase.localisedPrice)
        .Add("Receipt", purchase.receipt)
        .Add("SubscriptionType", purchase.subscriptionType.value_or("0"))
        .Add("TransactionId", TransactionIdOf(purchase));
    // Only a limited-time offer's purchase has details. The others have none by design, which is no fault to log.
    if (!purchase.purchaseDetails.empty()) {
        event.Add("Details", purchase.purchaseDetails);
    }
    // Tested before adding for the same reason: Add would log an empty offer or pricing type as an
    // error.
    if (!purchase.lteId.empty()) {
        event.Add("LTEID", purchase.lteId);
    }
    if (!purchase.pricingType.empty()) {
        event.Add("PreviousUI", purchase.pricingType);
    }
    return event;
}

void Analytics::ResumeSession() {
    // A call through a pointer to a virtual member still reaches each provider's own override.
    ForEachProvider("Analytics | Could not resume session with provider", &AnalyticsProvider::ResumeSession);
}

void Analytics::PauseSession() {
    ForEachProvider("Analytics | Could not pause session with provider", &AnalyticsProvider::PauseSession);
}

// The failure text opens the log line, and the exception's own message follows after a colon.
// Providers are called in the order of the list.
void Analytics::ForEachProvider(std::string_view failure, const std::function<void(AnalyticsProvider&)>& call) {
    for (const engine::Ref<AnalyticsProvider>& provider : Instance()->m_providers) {
        // One whose node has gone hears nothing more.
        if (!provider) {
            continue;
        }
        // The try stands inside the loop, so a throwing provider costs only its own call.
        // Exceptions not derived from std::exception are not caught here.
        try {
            call(*provider);
        } catch (const std::exception& exception) {
            ZVKLog::Error("{0}: {1}", failure, exception.what());
        }
    }
}

void Analytics::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        ResumeSession();
    } else {
        PauseSession();
    }
}

} // namespace vusk::Vorlan
