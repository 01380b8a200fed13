#include "game/app/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/app/data/DataManager.h"
#include "game/app/managers/GameSceneInitialiser.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/tuning/MiscValuesManager.h"

namespace vusk::game {

void RegisterAppTypes(engine::TypeRegistry& types) {
    types.Add<DataManager>();
    types.Add<GameSceneInitialiser>();
    types.Add<MiscValuesManager>();
    types.Add<RestrictionsManager>();
    types.Add<UpdatableManager>();
}

} // namespace vusk::game
