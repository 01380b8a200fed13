/*
 * Sends events and purchases to the engine's analytics service, and tries again when the service
 * reports that it is not initialised. Send and MonetisationEvent build the payload once. The Try
 * methods send it and log the outcome; on NotInitialized they start a Retry routine, which waits
 * and calls the same Try method with the count raised by one. The remaining methods pass straight
 * through, and do nothing without a service.
 */
#include "vorlan/analytics/EngineAnalyticsProvider.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {
namespace {

using Result = platform::IEngineAnalytics::Result;

/// The purchase receipt goes only with the transaction.
constexpr std::string_view SKIPPED_ATTRIBUTE = "Receipt";
// Takes the place of an event name in the log.
constexpr std::string_view TRANSACTION_LABEL = "Transaction";

// Looked up at each use rather than kept, so a retry works with whatever service is registered by
// then.
platform::IEngineAnalytics* Service() {
    return engine::FindService<platform::IEngineAnalytics>();
}

std::string_view ResultName(Result result) {
    switch (result) {
    case Result::Ok: return "Ok";
    case Result::NotInitialized: return "NotInitialized";
    // Any other result, including one added to the enumeration later, reads as "Failed".
    default: return "Failed";
    }
}

void LogOutcome(std::string_view name, Result result, int parameterCount) {
    if (result == Result::Ok) {
        ZVKLog::Debug("Analytics | Sent {0}", name);
    } else {
        ZVKLog::Warning("Analytics | {0} was not sent: {1}, {2} parameters", name, ResultName(result), parameterCount);
    }
}

// A missing entry becomes empty text, so the transaction still goes out without it.
std::string StringEntry(const ProductPurchase& purchase, std::string_view name) {
    const std::string* entry = purchase.transactionData.Find(name);
    return entry ? *entry : "";
}

} // namespace

void EngineAnalyticsProvider::Send(const AnalyticEvent& analyticEvent) {
    platform::IEngineAnalytics::Parameters parameters;
    parameters.reserve(analyticEvent.Attributes().size());
    for (const auto& [name, value] : analyticEvent.Attributes()) {
        // The name alone decides, so a "Receipt" attribute is dropped from any event, not just
        // from purchases.
        if (name != SKIPPED_ATTRIBUTE) {
            parameters.emplace_back(
                name, std::visit([](const auto& held) { return platform::IEngineAnalytics::Parameter(held); }, value));
        }
    }
    TryCustomEvent(analyticEvent.Name(), std::move(parameters), 0);
}

// The count is 0 on the first try, so a limit of 3 would allow four calls in all. Only
// NotInitialized is tried again; any other failure ends with the log line.
void EngineAnalyticsProvider::TryCustomEvent(std::string name, platform::IEngineAnalytics::Parameters parameters,
                                             int retries) {
    platform::IEngineAnalytics* service = Service();
    if (!service) {
        return;
    }
    const Result result = service->CustomEvent(name, parameters);
    LogOutcome(name, result, static_cast<int>(parameters.size()));
    if (result == Result::NotInitialized && retries < MAX_RETRIES) {
        // The moves come last, because the log line above still reads the name and the parameters.
        StartRoutine(RetryCustomEvent(std::move(name), std::move(parameters), retries + 1));
    }
}

// The arguments are taken by value so that the coroutine owns them: the caller's copies may be
// gone when it resumes after the wait.
engine::Routine EngineAnalyticsProvider::RetryCustomEvent(std::string name,
                                                          platform::IEngineAnalytics::Parameters parameters,
                                                          int retries) {
    co_await engine::RealSeconds(RETRY_SECONDS);
    TryCustomEvent(std::move(name), std::move(parameters), retries);
}

// The quantity is not passed on. Should the price's text not parse, a default Decimal takes its
// place and the transaction still goes.
void EngineAnalyticsProvider::MonetisationEvent(const ProductPurchase& purchase, int /*quantity*/) {
    // The price goes as the float's own shortest text, so that 4.99 stays 4.99.
    TryTransaction({purchase.productId, Decimal::Parse(Format("{0}", purchase.price)).value_or(Decimal()),
                    purchase.currencyCode, StringEntry(purchase, "Receipt"), StringEntry(purchase, "Signature")},
                   0);
}

void EngineAnalyticsProvider::TryTransaction(Transaction transaction, int retries) {
    platform::IEngineAnalytics* service = Service();
    if (!service) {
        return;
    }
    const Result result = service->Transaction(transaction.productId, transaction.amount, transaction.currencyCode,
                                               transaction.receipt, transaction.signature);
    // A transaction has no parameter list, which -1 marks: a failure logs "Transaction was not
    // sent: NotInitialized, -1 parameters".
    LogOutcome(TRANSACTION_LABEL, result, -1);
    if (result == Result::NotInitialized && retries < MAX_RETRIES) {
        StartRoutine(RetryTransaction(std::move(transaction), retries + 1));
    }
}

engine::Routine EngineAnalyticsProvider::RetryTransaction(Transaction transaction, int retries) {
    co_await engine::RealSeconds(RETRY_SECONDS);
    TryTransaction(std::move(transaction), retries);
}

// Unlike events, this and the calls below are not retried: one made while there is no service is
// lost.
void EngineAnalyticsProvider::SetUserID(std::string_view userId) {
    if (auto* service = Service()) {
        service->SetUserId(userId);
    }
}

void EngineAnalyticsProvider::BeginExperiment(std::string_view experimentName) {
    if (auto* service = Service()) {
        service->BeginExperiment(experimentName);
    }
}

void EngineAnalyticsProvider::EndExperiment() {
    if (auto* service = Service()) {
        service->EndExperiment();
    }
}

void EngineAnalyticsProvider::StartTimer(std::string_view timerName) {
    if (auto* service = Service()) {
        service->StartTimer(timerName);
    }
}

// Takes no name, unlike StartTimer, so a single timer cannot be picked out here.
void EngineAnalyticsProvider::StopAllTimers() {
    if (auto* service = Service()) {
        service->StopTimer();
    }
}

} // namespace vusk::Vorlan
