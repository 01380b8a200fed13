/*
 * Adds the PvP managers, popups, tabs, pickers and raid views to the type registry that the caller
 * passes in. It is one straight run of Add calls, with no condition and no state of its own. The
 * header only forward-declares the registry, so the full definition is included here for the calls
 * to compile.
 */
#include "game/pvp/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/PVPResultsDisplayer.h"
#include "game/pvp/factions/FactionVisualElement.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/factions/views/FactionJoinedPopup.h"
#include "game/pvp/factions/views/FactionSelectCanvasController.h"
#include "game/pvp/factions/views/FactionSelectItem.h"
#include "game/pvp/factions/views/FactionSelectPopup.h"
#include "game/pvp/factions/views/FactionSelectTutorial.h"
#include "game/pvp/factions/views/FactionToAttackSelection.h"
#include "game/pvp/hub/PVPBadging.h"
#include "game/pvp/hub/PVPHubRaidingTab.h"
#include "game/pvp/hub/PVPHubSchoolRank.h"
#include "game/pvp/hub/PVPHubTournamentTabs.h"
#include "game/pvp/hub/PVPTabContent.h"
#include "game/pvp/hub/SchoolRankPopup.h"
#include "game/pvp/hub/SchoolRankingEntryPopulator.h"
#include "game/pvp/picker/RaiderSelectScreen.h"
#include "game/pvp/picker/SelectStats.h"
#include "game/pvp/views/AttackResultsPopup.h"
#include "game/pvp/views/DefenseResultsPopup.h"
#include "game/pvp/views/PVPMatchmakingPopup.h"
#include "game/pvp/views/PVPNameEntryPopup.h"
#include "game/pvp/views/PVPPlayerNamePopulator.h"
#include "game/pvp/views/PVPPlayerRankPopulator.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/pvp/views/RevivePartyPopup.h"

namespace vusk::game {

// A new PvP type needs its header above and its name in one of these calls. Some names, such as
// PVPMatchmakingAnim and SpellCardEffect, have no header named after them in the list and come in
// through another one.
void RegisterPvPTypes(engine::TypeRegistry& types) {
    types.Add<FactionsManager>();
    // Only the component is added; its nested Pair has a Describe of its own and is not listed
    // here.
    types.Add<FactionVisualElement>();
    types.Add<FactionSelectPopup, FactionSelectItem, FactionSelectCanvasController, FactionSelectTutorial,
              FactionJoinedPopup>();
    types.Add<FactionToAttackSelection, FactionToAttackItem>();
    // The nested rank records of this manager are likewise described in their own class and not
    // added here.
    types.Add<SchoolRankManager>();
    types.Add<PVPHubPopupNew>();
    types.Add<PVPTabContent>();
    // This one has an empty Describe: its hub is handed over through Initialise and is not a
    // described field.
    types.Add<PVPResultsDisplayer>();
    types.Add<PVPHubRaidingTab>();
    types.Add<PVPHubSchoolRank, SchoolRankPopup, SchoolRankingEntryPopulator>();
    types.Add<PVPHubPayGradesTab, PVPHubLeaderboardTab, PVPBadging>();
    types.Add<RaiderPicker, RaiderPickerItem, SpellCardPickerItem, RaiderPickerSlot, SpellCardPickerSlot>();
    types.Add<RaiderSelectStats, SpellCardSelectStats, RevivePartyPopup>();
    types.Add<RaiderSelectScreen, RaiderSelectItem>();
    types.Add<PVPNameEntryPopup>();
    types.Add<PVPPlayerNamePopulator>();
    types.Add<PVPAttackRaidManager>();
    types.Add<PVPMatchmakingPopup, PVPMatchmakingAnim, AttackResultsPopup>();
    types.Add<PVPDefenseSetupUI>();
    types.Add<DefenseResultsPopup, DefenseResultsListPopulator, PVPResultPopulator, PVPResultPlayerPopulator>();
    types.Add<PVPRaidUI, PVPBattlePausePopup, PVPConflictPopup, PVPMonsterPortrait, PVPSpellCardPortrait,
              SpellCardEffect>();
    types.Add<PVPPlayerRankPopulator>();
}

} // namespace vusk::game
