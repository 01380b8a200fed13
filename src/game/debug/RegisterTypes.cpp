/*
 * Adds the debug menu, its tabs, their list items and the standalone tools to the type registry
 * handed in by the caller. It is one flat list in which each type appears once, and the function
 * keeps no state of its own.
 */
#include "game/debug/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/debug/DebugCardsScreens.h"
#include "game/debug/DebugChestsScreen.h"
#include "game/debug/DebugDailyLoginScreen.h"
#include "game/debug/DebugDefendersScreen.h"
#include "game/debug/DebugLabels.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugMissionScreen.h"
#include "game/debug/DebugNufScreen.h"
#include "game/debug/DebugOverlays.h"
#include "game/debug/DebugProfileScreen.h"
#include "game/debug/DebugRaidingScreen.h"
#include "game/debug/DebugStatsScreen.h"
#include "game/debug/DebugTrapsScreen.h"
#include "game/debug/DebugWalletScreen.h"
#include "game/debug/DebugWidgets.h"
#include "game/debug/NotificationTests.h"
#include "game/debug/ScreenshotTool.h"
#include "game/debug/TestKVS.h"

namespace vusk::game {

// The list is kept by hand: a new debug component needs its header included above and its own Add
// line here, since nothing in this function discovers types.
void RegisterDebugTypes(engine::TypeRegistry& types) {
    types.Add<DebugMenuPopup>();
    types.Add<DebugCaption>();
    types.Add<DebugWalletScreen>();
    types.Add<DebugProfileScreen>();
    types.Add<DebugDefendersScreen>();
    types.Add<DebugChestItem>();
    types.Add<DebugChestsScreen>();
    types.Add<DebugDailyLoginScreen>();
    types.Add<DebugMissionScreen>();
    types.Add<DebugMatchMakingItem>();
    types.Add<DebugRaidingScreen>();
    types.Add<DebugTrapsScreen>();
    types.Add<DebugSpellCardsScreen>();
    types.Add<DebugRelicsScreen>();
    types.Add<DebugStatsScreen>();
    types.Add<DebugNufScreen>();
    types.Add<FPSCounter>();
    types.Add<ConsoleViewer>();
    types.Add<ConnectivityTracker>();
    types.Add<RaidInfo>();
    types.Add<ScreenResolutionInfo>();
    types.Add<AnalyticsEventsCounter>();
    types.Add<TestKVS>();
    types.Add<ScreenshotTool>();
    // One header may bring several types, as NotificationTests.h does with this one and the next,
    // so count classes rather than includes when checking the list.
    types.Add<LocalNotificationTest>();
    types.Add<PushNotificationTest>();
    types.Add<OnlineStateDisplay>();
    types.Add<DebugFactionInfo>();
    types.Add<DebugTessixID>();
    types.Add<DebugRaidStats>();
    types.Add<DebugLoadScreenInfo>();
}

} // namespace vusk::game
