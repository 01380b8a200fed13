#include "game/gameserver/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/gameserver/RemoteSettingsManager.h"

namespace vusk::game {

void RegisterGameServerTypes(engine::TypeRegistry& types) {
    types.Add<OnlineServiceManager>();
    types.Add<RemoteConfigManager>();
    types.Add<RemoteSettingsManager>();
}

} // namespace vusk::game
