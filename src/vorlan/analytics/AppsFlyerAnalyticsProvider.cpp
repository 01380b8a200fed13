/*
 * Filters events by a list of names and an optional handler, turns the attributes of those that
 * pass into text, and gives them to the attribution service. Purchases skip the filter but need
 * the store's signature and data. Without the service, nothing is sent.
 */
#include "vorlan/analytics/AppsFlyerAnalyticsProvider.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "platform/IAnalyticsServices.h"

namespace vusk::Vorlan {

void AppsFlyerAnalyticsProvider::Describe(engine::Type<AppsFlyerAnalyticsProvider>& type) {
    type.Field("eventsToTrack", &AppsFlyerAnalyticsProvider::m_eventsToTrack)
        .Field("googleIABPublicKey", &AppsFlyerAnalyticsProvider::m_googleIABPublicKey)
        .Field("appEventHandler", &AppsFlyerAnalyticsProvider::m_appEventHandler);
}

void AppsFlyerAnalyticsProvider::Send(const AnalyticEvent& analyticEvent) {
    // The set is built from the list at the first event and then kept, so later changes to
    // m_eventsToTrack have no effect.
    if (!m_optimisedEventsToTrack) {
        m_optimisedEventsToTrack.emplace(m_eventsToTrack.begin(), m_eventsToTrack.end());
    }
    const bool isTracked = m_optimisedEventsToTrack->contains(analyticEvent.Name());
    bool shouldSend = false;
    std::optional<AnalyticEvent> processed;
    // The handler sees each event, listed or not. A listed event goes even when shouldSend stays
    // false, and it then goes in the handler's version.
    if (m_appEventHandler) {
        processed = m_appEventHandler->ProcessAppEvent(analyticEvent, shouldSend);
    }
    if (!isTracked && !shouldSend) {
        return;
    }
    auto* service = engine::FindService<platform::IAttribution>();
    if (!service) {
        return;
    }
    const AnalyticEvent& forwarded = processed ? *processed : analyticEvent;
    platform::IAttribution::Values values;
    for (const auto& [name, value] : forwarded.Attributes()) {
        values.emplace_back(name, std::visit([](const auto& held) { return Format("{0}", held); }, value));
    }
    service->TrackInAppEvent(forwarded.Name(), values);
}

void AppsFlyerAnalyticsProvider::MonetisationEvent(const ProductPurchase& purchase, int /*quantity*/) {
    const std::string* signature = purchase.transactionData.Find("Signature");
    const std::string* purchaseData = purchase.transactionData.Find("PurchaseData");
    auto* service = engine::FindService<platform::IAttribution>();
    // Both store entries go into the check, so a purchase lacking either is passed over without a
    // log line.
    if (!signature || !purchaseData || !service) {
        return;
    }
    service->ValidateAndTrackPurchase(m_googleIABPublicKey, *signature, *purchaseData, Format("{0}", purchase.price),
                                      purchase.currencyCode, {});
}

} // namespace vusk::Vorlan
