/*
 * Registers the login manager, its screen and the screen's day cells with the engine's type
 * registry in one call.
 */
#include "game/rewards/dailylogin/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/rewards/dailylogin/views/DailyLoginScreen.h"

namespace vusk::game {

void RegisterDailyLoginTypes(engine::TypeRegistry& types) {
    types.Add<DailyLoginManager, DailyLoginScreen, DailyLoginItem>();
}

} // namespace vusk::game
