#include "game/tutorial/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/tutorial/TutorialManager.h"

namespace vusk::game {

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    types.Add<TutorialManager>();
}

} // namespace vusk::game
