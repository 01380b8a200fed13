#include "game/events/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"

namespace vusk::game {

void RegisterEventsTypes(engine::TypeRegistry& types) {
    types.Add<LeaderboardEventManager, SpecialLeaderboardEventManager>();
}

} // namespace vusk::game
