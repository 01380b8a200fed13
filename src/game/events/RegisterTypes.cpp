/*
 * Adds the event managers, popups and list views to the type registry that the caller passes in,
 * and keeps no state of its own.
 */
#include "game/events/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/EventHubPopup.h"
#include "game/events/views/EventPopups.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/events/views/LadderPopulator.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/events/views/LeaderboardPopulator.h"
#include "game/events/views/PVEPointsTicker.h"
#include "game/events/views/PaydayTimerDisplay.h"
#include "game/events/views/PrizeTierPopulator.h"
#include "game/events/views/TopEmployeeEventResultPopup.h"
#include "game/events/views/TopEmployeeListPopulator.h"

namespace vusk::game {

void RegisterEventsTypes(engine::TypeRegistry& types) {
    types.Add<LeaderboardEntryPopulator, LocalLeaderboardEntryPopulator, TopThreeLeaderboardPopulator,
              LeaderboardPopulator>();
    types.Add<PrizeTierPopulator, TopEmployeeListPopulator, TopEmployeePopupManager>();
    // The managers work together: PVEEventRaidManager sends its assault scores through
    // SpecialLeaderboardEventManager.
    types.Add<LeaderboardEventManager, SpecialLeaderboardEventManager, PVEEventRaidManager>();
    // PVEEventRaidManager casts the popup it loads to EventNotEnoughLotusPopup, and only after
    // that cast succeeds does it wait for an answer.
    types.Add<PVEMatchmakingPopup, EventNotEnoughGemsPopup, EventNotEnoughLotusPopup, EventEndEntryPopup>();
    types.Add<EventPurchaseAssaultPopup, EventRevivePopup>();
    // EventResultsPopup is looked up by its type among the stacked popups, and its Reply brings
    // back the player's choice to go on or stop.
    types.Add<EventResultsPopup, EventScorePopulator, LadderPopulator>();
    types.Add<EventHubPopup, EventHubRaidingTab, EventHubLadderTab, PaydayTimerDisplay>();
    types.Add<TopEmployeeEventResultPopup, PVEPointsTicker>();
}

} // namespace vusk::game
