#include "game/tutorial/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialViewReferences.h"

namespace vusk::game {

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    types.Add<TutorialManager, TutorialViewReferences>();
}

} // namespace vusk::game
