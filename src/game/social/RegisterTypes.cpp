#include "game/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/social/AlertWindow.h"
#include "game/social/NotificationsManager.h"

namespace vusk::game {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<AlertWindow>();
    types.Add<NotificationsManager>();
}

} // namespace vusk::game
