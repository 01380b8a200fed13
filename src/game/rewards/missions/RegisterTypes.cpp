/*
 * Makes the managers, data table and views of the missions feature known to the engine's type
 * registry in one call.
 */
#include "game/rewards/missions/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/rewards/missions/views/MissionButton.h"
#include "game/rewards/missions/views/MissionMenuScreen.h"
#include "game/rewards/missions/views/MissionsPopup.h"

namespace vusk::game {

void RegisterMissionTypes(engine::TypeRegistry& types) {
    // A new type of this feature has to join one of these lists to be registered with the rest.
    types.Add<MissionManager, MissionTracker, AchievementManager, AchievementDatabase>();
    types
        .Add<MissionsPopup, MissionMenuScreen, MissionPopulator, MissionSelectItem, MissionSelectStar, MissionButton>();
}

} // namespace vusk::game
