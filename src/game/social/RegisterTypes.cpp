#include "game/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/social/AlertWindow.h"
#include "game/social/GameServicesScreen.h"
#include "game/social/NotificationsManager.h"
#include "game/social/PopupTrigger.h"
#include "game/social/RateGamePopup.h"

namespace vusk::game {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<AlertWindow>();
    types.Add<GameServicesScreen>();
    types.Add<NotificationsManager>();
    types.Add<RateGameTrigger>();
    types.Add<EnableNotificationsTrigger>();
    types.Add<RateGamePopup>();
    types.Add<EnableNotificationsPopup>();
}

} // namespace vusk::game
