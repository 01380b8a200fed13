#include "game/gameserver/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/gameserver/RemoteSettingsManager.h"
#include "game/gameserver/VuskForceUpgradeHandler.h"

namespace vusk::game {

void RegisterGameServerTypes(engine::TypeRegistry& types) {
    types.Add<OnlineServiceManager>();
    types.Add<OnlineServiceRefresher>();
    types.Add<RemoteConfigManager>();
    types.Add<RemoteSettingsManager>();
    types.Add<VuskForceUpgradeHandler>();
}

} // namespace vusk::game
