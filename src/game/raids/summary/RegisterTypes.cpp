/*
 * Adds the raid summary popup, the base tab and its two derived menus to the type registry
 * together.
 */
#include "game/raids/summary/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/raids/summary/RaidSummaryScreen.h"
#include "game/raids/summary/RaidSummaryTab.h"

namespace vusk::game {

void RegisterRaidSummaryTypes(engine::TypeRegistry& types) {
    types.Add<RaidSummaryScreen, RaidSummaryTab, RaidSummaryVictoryMenu, RaidSummaryDefeatedMenu>();
}

} // namespace vusk::game
