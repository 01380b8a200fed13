/*
 * Adds the profile, the lifetime stats, the cloud save helper and the two cloud views to the
 * registry that the caller passes in, and keeps no state of its own.
 */
#include "game/profile/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/profile/Profile.h"
#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "game/profile/cloud/views/CloudConflictPopup.h"
#include "game/profile/cloud/views/CloudProfileUI.h"
#include "game/profile/stats/LifetimeStats.h"

namespace vusk::game {

void RegisterProfileTypes(engine::TypeRegistry& types) {
    types.Add<Profile>();
    types.Add<LifetimeStats>();
    types.Add<ZVKCloudSaveHelper>();
    types.Add<CloudConflictPopup>();
    types.Add<CloudProfileUI>();
}

} // namespace vusk::game
