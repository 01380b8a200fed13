/*
 * Enters the concrete components of the social features in the registry it is given, one Add for
 * each type. A new social component needs its own line here as well as its header above.
 */
#include "game/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/social/AlertWindow.h"
#include "game/social/GameServicesScreen.h"
#include "game/social/NotificationsManager.h"
#include "game/social/PopupTrigger.h"
#include "game/social/RateGamePopup.h"
#include "game/social/ShareCards.h"
#include "game/social/SocialScreen.h"
#include "game/social/SocialSharePopup.h"
#include "game/social/WebViewWindow.h"
#include "game/social/ZVKShareManager.h"

namespace vusk::game {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<AlertWindow>();
    types.Add<DeviceScreen>();
    types.Add<GameServicesScreen>();
    types.Add<NotificationsManager>();
    // PopupTrigger itself is abstract, so its two final classes are added instead; the same goes
    // for ShareObject and the three cards below.
    types.Add<RateGameTrigger>();
    types.Add<EnableNotificationsTrigger>();
    types.Add<RateGamePopup>();
    types.Add<EnableNotificationsPopup>();
    types.Add<WebViewWindow>();
    types.Add<ZVKShareManager>();
    types.Add<CharacterShare>();
    types.Add<TrapShare>();
    types.Add<SpellCardShare>();
    types.Add<SocialSharePopup>();
    types.Add<SocialShareButton>();
    types.Add<SocialScreen>();
}

} // namespace vusk::game
