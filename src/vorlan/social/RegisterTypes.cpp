/*
 * Adds the social components to the engine's type registry in a single call, so a component class
 * introduced here needs its own line in that function.
 */
#include "vorlan/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/social/CrossPromo.h"
#include "vorlan/social/FacebookManager.h"
#include "vorlan/social/SocialSharing.h"
#include "vorlan/social/WebView.h"
#include "vorlan/social/ZVKFacebook.h"

namespace vusk::Vorlan {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<CrossPromo>();
    types.Add<SocialSharing>();
    types.Add<ScreenRecorder>();
    types.Add<FacebookManager>();
    types.Add<ZVKFacebook>();
    types.Add<FacebookAuthHandler>();
    types.Add<WebViewEventsComponent>();
}

} // namespace vusk::Vorlan
