/*
 * Adds the component types of the collectable views to the engine's type registry in one call.
 * CollectableVisualsManager, the card with its frame and duplicate bar, and the info popup are
 * added in that order.
 */
#include "game/collectables/views/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/collectables/views/CollectablePopulator.h"
#include "game/collectables/views/CollectableVisualsManager.h"

namespace vusk::game {

void RegisterCollectableViewTypes(engine::TypeRegistry& types) {
    types.Add<CollectableVisualsManager>();
    types.Add<CollectablePopulator, CollectableFramePopulator, CollectableDuplicateDisplay>();
    types.Add<CollectableInfoPopup>();
}

} // namespace vusk::game
