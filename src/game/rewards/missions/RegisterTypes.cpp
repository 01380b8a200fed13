#include "game/rewards/missions/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/rewards/missions/MissionTracker.h"

namespace vusk::game {

void RegisterMissionTypes(engine::TypeRegistry& types) {
    types.Add<MissionManager, MissionTracker, AchievementManager>();
}

} // namespace vusk::game
