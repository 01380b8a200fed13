#include "game/profile/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/profile/Profile.h"
#include "game/profile/stats/LifetimeStats.h"

namespace vusk::game {

void RegisterProfileTypes(engine::TypeRegistry& types) {
    types.Add<Profile>();
    types.Add<LifetimeStats>();
}

} // namespace vusk::game
