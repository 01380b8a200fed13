#pragma once

#include "vorlan/analytics/AnalyticsProvider.h"
#include "vorlan/core/Singleton.h"

namespace vusk::Vorlan {

/// Hands every event to each provider in turn. One that throws is skipped, and the sender never hears of it.
class Analytics final : public Singleton<Analytics> {
public:
    static void Describe(engine::Type<Analytics>& type);

    static AnalyticEvent Event(std::string name) { return AnalyticEvent(std::move(name)); }
    static void Send(const AnalyticEvent& analyticEvent);

    /// Describes the device. The caller sends it.
    static AnalyticEvent UserInfoEvent();

    /// Tells the providers of the revenue, and gives an event for the caller to send. Nothing without a product.
    static std::optional<AnalyticEvent> ProductPurchasedEvent(const ProductPurchase& purchase);

    static void ResumeSession();
    static void PauseSession();

    /// Nothing counts the events, so this is always 0.
    static int EventCountPastHour() { return 0; }

private:
    static void ForEachProvider(std::string_view failure, const std::function<void(AnalyticsProvider&)>& call);

    void OnApplicationFocus(bool hasFocus) override;

    std::vector<engine::Ref<AnalyticsProvider>> m_providers;
};

} // namespace vusk::Vorlan
