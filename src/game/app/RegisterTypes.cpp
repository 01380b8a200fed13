/*
 * Adds the app layer's classes to the engine's type registry in one call. Each class is passed as
 * a template argument, so its header has to be included here, and one Add call can take several
 * classes.
 */
#include "game/app/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/app/App.h"
#include "game/app/data/DataManager.h"
#include "game/app/managers/GameSceneInitialiser.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/startup/OBBDownloader.h"
#include "game/app/startup/OBBUIPopup.h"
#include "game/app/tuning/MiscValuesManager.h"

namespace vusk::game {

void RegisterAppTypes(engine::TypeRegistry& types) {
    types.Add<App>();
    types.Add<DataManager>();
    types.Add<GameSceneInitialiser>();
    types.Add<MiscValuesManager>();
    types.Add<OBBDownloader, OBBUIPopup>();
    types.Add<RestrictionsManager>();
    types.Add<UpdatableManager>();
}

} // namespace vusk::game
