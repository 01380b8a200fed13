/*
 * Passes one type registry through the registration function of each game feature in turn, so that
 * a single call covers the whole layer. The features keep their own lists of types, and this code
 * knows only their entry points. The debug tools join in only when VUSK_DEBUG_TOOLS is set, in
 * both the includes and the calls.
 */
#include "game/RegisterTypes.h"

#include "game/analytics/RegisterTypes.h"
#include "game/app/RegisterTypes.h"
#include "game/audio/RegisterTypes.h"
#include "game/collectables/RegisterTypes.h"
#include "game/dungeon/RegisterTypes.h"
#include "game/dungeon/areas/RegisterTypes.h"
#include "game/dungeon/defenderstatus/RegisterTypes.h"
#include "game/dungeon/hitareas/RegisterTypes.h"
#include "game/dungeon/navigation/RegisterTypes.h"
#include "game/economy/RegisterProgressionTypes.h"
#include "game/economy/RegisterTypes.h"
#include "game/events/RegisterTypes.h"
#include "game/gameserver/RegisterTypes.h"
#include "game/inbox/RegisterTypes.h"
#include "game/offers/RegisterTypes.h"
#include "game/profile/RegisterTypes.h"
#include "game/pvp/RegisterTypes.h"
#include "game/raids/RegisterTypes.h"
#include "game/raids/summary/RegisterTypes.h"
#include "game/raids/visuals/RegisterTypes.h"
#include "game/rewards/chests/RegisterTypes.h"
#include "game/rewards/dailylogin/RegisterTypes.h"
#include "game/rewards/missions/RegisterTypes.h"
#include "game/rewards/presents/RegisterTypes.h"
#include "game/social/RegisterTypes.h"
#include "game/spells/RegisterTypes.h"
#include "game/store/RegisterTypes.h"
#include "game/tutorial/RegisterTypes.h"
#include "game/ui/RegisterTypes.h"
#include "game/ui/bars/RegisterTypes.h"
#include "game/ui/currency/RegisterTypes.h"
#include "game/ui/loading/RegisterTypes.h"
#include "game/ui/safearea/RegisterTypes.h"
#include "game/ui/scroll/RegisterTypes.h"
#include "game/ui/settings/RegisterTypes.h"
#include "game/ui/widgets/RegisterTypes.h"

#if VUSK_DEBUG_TOOLS
#include "game/debug/RegisterTypes.h"
#endif

namespace vusk::game {

// A new feature needs its include above and a call here. The include alone still compiles, but
// leaves the feature's types unregistered. Nothing is caught, so an exception from one call stops
// the rest from running.
void RegisterTypes(engine::TypeRegistry& types) {
    RegisterAppTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterAudioTypes(types);
    RegisterGameServerTypes(types);
    RegisterProfileTypes(types);
    RegisterEconomyTypes(types);
    RegisterHitAreaTypes(types);
    RegisterWidgetTypes(types);
    RegisterCollectablesTypes(types);
    RegisterPvPTypes(types);
    RegisterEventsTypes(types);
    RegisterDungeonTypes(types);
    RegisterGameAreaTypes(types);
    RegisterNavigationTypes(types);
    RegisterDefenderStatusTypes(types);
    RegisterRaidsTypes(types);
    RegisterSpellsTypes(types);
    RegisterRaidVisualTypes(types);
    RegisterRaidSummaryTypes(types);
    RegisterUiTypes(types);
    RegisterBarTypes(types);
    RegisterCurrencyTypes(types);
    RegisterLoadingTypes(types);
    RegisterScrollTypes(types);
    // Progression has a registration header of its own beside the economy one, so
    // RegisterEconomyTypes above does not stand in for this call.
    RegisterProgressionTypes(types);
    RegisterTutorialTypes(types);
    RegisterSocialTypes(types);
    RegisterSafeAreaTypes(types);
    RegisterOffersTypes(types);
    RegisterSettingsTypes(types);
    RegisterInboxTypes(types);
    RegisterStoreTypes(types);
    RegisterChestTypes(types);
    RegisterDailyLoginTypes(types);
    RegisterPresentTypes(types);
    RegisterMissionTypes(types);
#if VUSK_DEBUG_TOOLS
    // The guard has to match the one around the include: without the macro, this function is not
    // declared here. Scenes and templates that must load in builds without the tools cannot rely
    // on types registered only by this call.
    RegisterDebugTypes(types);
#endif
}

} // namespace vusk::game
