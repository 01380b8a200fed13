/*
 * Hands the analytics types, among them the CTAEventButton component, to the given registry in one
 * call, and keeps no state of its own.
 */
#include "game/analytics/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/SessionTracking.h"
#include "game/analytics/Tracking.h"
#include "game/analytics/ZVKAppsFlyerProcessor.h"

namespace vusk::game {

void RegisterAnalyticsTypes(engine::TypeRegistry& types) {
    types.Add<Tracking, SessionTracking, SessionStats, ZVKAppsFlyerProcessor, ZVKFBAnalyticsProvider, CTAEventButton>();
}

} // namespace vusk::game
