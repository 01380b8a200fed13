/*
 * Adds the components that follow a feature's state to the engine's type registry, all in a single
 * call.
 */
#include "game/dungeon/areas/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dungeon/areas/GameAreaFollowers.h"

namespace vusk::game {

void RegisterGameAreaTypes(engine::TypeRegistry& types) {
    types.Add<GameAreaAnimBool, GameAreaCTAAnimBool, GameAreaBadge, GameAreaButton, GameAreaEnabledHitArea,
              GameAreaHider>();
}

} // namespace vusk::game
