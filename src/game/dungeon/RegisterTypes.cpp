#include "game/dungeon/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/sprites/OnDemandAnimator.h"

namespace vusk::game {

void RegisterDungeonTypes(engine::TypeRegistry& types) {
    types.Add<EnvironmentManager, GameAreaManager>();
    types.Add<Cameras>();
    types.Add<OnDemandAnimator>();
}

} // namespace vusk::game
