#include "game/ui/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void RegisterUiTypes(engine::TypeRegistry& types) {
    types.Add<SceneTransitionManager>();
}

} // namespace vusk::game
