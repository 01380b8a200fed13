/*
 * Adds the trap view component types to the registry it is given, so that one call covers the
 * whole group. The calls depend on nothing but the registry, and TrapInfo joins them although its
 * header sits one folder up.
 */
#include "game/collectables/traps/views/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/collectables/traps/TrapInfo.h"
#include "game/collectables/traps/views/TrapCollectionBadging.h"
#include "game/collectables/traps/views/TrapCollectionCell.h"
#include "game/collectables/traps/views/TrapFrameDisplay.h"
#include "game/collectables/traps/views/TrapHealthDisplay.h"
#include "game/collectables/traps/views/TrapRarityImage.h"
#include "game/collectables/traps/views/TrapStatsDisplay.h"
#include "game/collectables/traps/views/TrapStatus.h"

namespace vusk::game {

void RegisterTrapViewTypes(engine::TypeRegistry& types) {
    types.Add<TrapFrameDisplay, TrapHealthDisplay, TrapStatsDisplay, TrapStatus, TrapRarityImage>();
    types.Add<TrapCollectionCell, TrapCollectionBadging, TrapInfo>();
}

} // namespace vusk::game
