#pragma once

#include "vorlan/analytics/AppsFlyerAnalyticsProvider.h"

namespace vusk::game {

/// The game's milestones for install attribution: the first unlock of each location, each step of the first-session
/// tutorial, the start of an attack, video completions, the first-time offers and the app's openings. The once-only
/// ones are remembered in the store, so that each reaches attribution once per installation.
class ZVKAppsFlyerProcessor final : public Vorlan::AppsFlyerAppEventHandler {
public:
    static constexpr const char* ENVIRONMENT_MARKER = "vusk:af:ev:pr:{0}";
    static constexpr const char* NUF_MARKER = "vusk:af:ev:nuf:{0}";

    Vorlan::AnalyticEvent ProcessAppEvent(const Vorlan::AnalyticEvent& appEvent, bool& shouldSend) override;
};

/// Turns two milestones into the social network's app events: the first unlock of each location, and the end of the
/// first-session tutorial. Everything else is ignored.
class ZVKFBAnalyticsProvider final : public Vorlan::AnalyticsProvider {
public:
    static constexpr const char* c_finalNUFStep = "BOSSROOM_MADETECH";
    static constexpr const char* ENVIRONMENT_MARKER = "vusk:fb:ev:pr:{0}";

    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const Vorlan::AnalyticEvent& appEvent) override;
    void MonetisationEvent(const Vorlan::ProductPurchase& /*purchase*/, int /*quantity*/) override {}
};

} // namespace vusk::game
