#include "game/pvp/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/pvp/factions/FactionsManager.h"

namespace vusk::game {

void RegisterPvPTypes(engine::TypeRegistry& types) {
    types.Add<FactionsManager>();
}

} // namespace vusk::game
