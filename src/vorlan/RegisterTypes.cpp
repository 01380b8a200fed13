/*
 * Adds three types directly and passes the same registry on to each area's own function, so an
 * area's list of types stays beside its code.
 */
#include "vorlan/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/advertising/RegisterTypes.h"
#include "vorlan/analytics/RegisterTypes.h"
#include "vorlan/core/AlertView.h"
#include "vorlan/core/Screenshot.h"
#include "vorlan/localisation/RegisterTypes.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/social/RegisterTypes.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/ui/text/RegisterTypes.h"

namespace vusk::Vorlan {

void RegisterTypes(engine::TypeRegistry& types) {
    types.Add<AlertViewEventsComponent>();
    types.Add<Screenshot>();
    types.Add<PushNotificationsComponent>();
    // Advertising reaches the registry through this call, which adds that one type.
    RegisterAdvertisingTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterLocalisationTypes(types);
    RegisterTextTypes(types);
    RegisterSocialTypes(types);
    RegisterTessixTypes(types);
}

} // namespace vusk::Vorlan
