#pragma once

#include "engine/routine/Routine.h"
#include "platform/IAnalyticsServices.h"
#include "vorlan/analytics/AnalyticsProvider.h"

namespace vusk::Vorlan {

/// Hands events and purchases to the engine's own analytics service, and drives its recorder of experiments and
/// timers. The service refuses calls until it has started, so a refused call is tried again a second later, five
/// times at most.
class EngineAnalyticsProvider final : public AnalyticsProvider {
public:
    static constexpr int MAX_RETRIES = 5;
    static constexpr double RETRY_SECONDS = 1;

    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent& analyticEvent) override;
    void MonetisationEvent(const ProductPurchase& purchase, int quantity) override;

    void SetUserID(std::string_view userId) override;
    void BeginExperiment(std::string_view experimentName) override;
    void EndExperiment() override;
    void StartTimer(std::string_view timerName) override;
    void StopAllTimers() override;

private:
    struct Transaction {
        std::string productId;
        Decimal amount;
        std::string currencyCode;
        std::string receipt;
        std::string signature;
    };

    void TryCustomEvent(std::string name, platform::IEngineAnalytics::Parameters parameters, int retries);
    engine::Routine RetryCustomEvent(std::string name, platform::IEngineAnalytics::Parameters parameters, int retries);
    void TryTransaction(Transaction transaction, int retries);
    engine::Routine RetryTransaction(Transaction transaction, int retries);
};

} // namespace vusk::Vorlan
