/*
 * Adds the tutorial's manager, views and visual targets to the registry that the caller passes in.
 * Nothing is kept here between calls, so the registry alone holds the result.
 */
#include "game/tutorial/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/tutorial/MonsterCollectionCellClone.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/TutorialVisualTarget.h"

namespace vusk::game {

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    types.Add<TutorialManager, TutorialViewReferences>();
    types.Add<TutorialVisualTarget>();
    types.Add<TutorialPopup, TutorialDarkenator, TutorialFinger>();
    types.Add<MonsterCollectionCellClone>();
}

} // namespace vusk::game
