/*
 * Adds the types of the online hub, its refresher, the remote configuration, the game server's
 * client and the request and upgrade handling to the registry that the caller passes in. A further
 * type of this group needs its own Add here.
 */
#include "game/gameserver/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/gameserver/RemoteSettingsManager.h"
#include "game/gameserver/RequestErrorHandler.h"
#include "game/gameserver/RequestFailedPopup.h"
#include "game/gameserver/ServerManager.h"
#include "game/gameserver/VuskForceUpgradeHandler.h"

namespace vusk::game {

void RegisterGameServerTypes(engine::TypeRegistry& types) {
    types.Add<OnlineServiceManager>();
    types.Add<OnlineServiceRefresher>();
    types.Add<RemoteConfigManager>();
    types.Add<RequestFailedPopup>();
    types.Add<AppServer::RequestErrorHandler>();
    types.Add<ServerManager>();
    types.Add<RemoteSettingsManager>();
    types.Add<VuskForceUpgradeHandler>();
}

} // namespace vusk::game
