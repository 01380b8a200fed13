#include "game/raids/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/raids/RaidManager.h"

namespace vusk::game {

void RegisterRaidsTypes(engine::TypeRegistry& types) {
    types.Add<RaidManager>();
}

} // namespace vusk::game
