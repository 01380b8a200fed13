/*
 * Adds the defender status component to the type registry it is handed.
 */
#include "game/dungeon/defenderstatus/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"

namespace vusk::game {

void RegisterDefenderStatusTypes(engine::TypeRegistry& types) {
    types.Add<RoomUIDefenderStatus>();
}

} // namespace vusk::game
