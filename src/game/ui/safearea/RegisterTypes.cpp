/*
 * Adds the five component types of this folder to the registry in one call; a new component has to
 * join the list to be registered with them.
 */
#include "game/ui/safearea/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/safearea/CanvasOverrideCorrector.h"
#include "game/ui/safearea/CanvasScaleController.h"
#include "game/ui/safearea/CanvasSetup.h"
#include "game/ui/safearea/FixPCResolution.h"
#include "game/ui/safearea/SafeAreaCanvasHelper.h"

namespace vusk::game {

void RegisterSafeAreaTypes(engine::TypeRegistry& types) {
    types.Add<SafeAreaCanvasHelper, CanvasSetup, CanvasScaleController, CanvasOverrideCorrector, FixPCResolution>();
}

} // namespace vusk::game
