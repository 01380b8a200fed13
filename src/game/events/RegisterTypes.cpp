#include "game/events/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/events/views/LeaderboardPopulator.h"
#include "game/events/views/PrizeTierPopulator.h"

namespace vusk::game {

void RegisterEventsTypes(engine::TypeRegistry& types) {
    types.Add<LeaderboardEventManager, SpecialLeaderboardEventManager>();
    types.Add<LeaderboardEntryPopulator, TopThreeLeaderboardPopulator, LeaderboardPopulator, PrizeTierPopulator>();
}

} // namespace vusk::game
