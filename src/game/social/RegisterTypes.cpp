#include "game/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/social/AlertWindow.h"
#include "game/social/GameServicesScreen.h"
#include "game/social/NotificationsManager.h"
#include "game/social/PopupTrigger.h"
#include "game/social/RateGamePopup.h"
#include "game/social/WebViewWindow.h"

namespace vusk::game {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<AlertWindow>();
    types.Add<GameServicesScreen>();
    types.Add<NotificationsManager>();
    types.Add<RateGameTrigger>();
    types.Add<EnableNotificationsTrigger>();
    types.Add<RateGamePopup>();
    types.Add<EnableNotificationsPopup>();
    types.Add<WebViewWindow>();
}

} // namespace vusk::game
