#pragma once

#include "vorlan/analytics/AnalyticsProvider.h"

#include <set>

namespace vusk::Vorlan {

/// Decides which events reach the attribution service, and may put an event of its own in the place of one.
class AppsFlyerAppEventHandler : public engine::Component {
public:
    /// The event to forward, and in `shouldSend` whether it is to go.
    virtual AnalyticEvent ProcessAppEvent(const AnalyticEvent& appEvent, bool& shouldSend) = 0;
};

/// Reports selected events, and purchases the store can check, to the install-attribution service. An event goes when
/// its name is listed, or when the handler says so.
class AppsFlyerAnalyticsProvider final : public AnalyticsProvider {
public:
    static void Describe(engine::Type<AppsFlyerAnalyticsProvider>& type);

    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent& analyticEvent) override;
    void MonetisationEvent(const ProductPurchase& purchase, int quantity) override;

private:
    std::vector<std::string> m_eventsToTrack;
    /// The store's public key of the application, which goes with each purchase to be checked. Public by nature.
    std::string m_googleIABPublicKey;
    engine::Ref<AppsFlyerAppEventHandler> m_appEventHandler;
    std::optional<std::set<std::string, std::less<>>> m_optimisedEventsToTrack;
};

} // namespace vusk::Vorlan
