/*
 * Registers the analytics component types with the engine's type registry. The full headers are
 * needed here because the template call names each class, whereas the header gets by with a
 * forward declaration.
 */
#include "vorlan/analytics/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/analytics/AmazonAnalyticsProvider.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/analytics/AppsFlyerAnalyticsProvider.h"
#include "vorlan/analytics/AppsFlyerManager.h"
#include "vorlan/analytics/EngineAnalyticsProvider.h"

namespace vusk::Vorlan {

void RegisterAnalyticsTypes(engine::TypeRegistry& types) {
    types.Add<Analytics, EngineAnalyticsProvider, AmazonAnalyticsProvider, AppsFlyerAnalyticsProvider, AppsFlyerManager,
              AppsFlyerVorlanCallbacks>();
}

} // namespace vusk::Vorlan
