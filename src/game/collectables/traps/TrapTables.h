#pragma once

#include "game/collectables/traps/TrapChargeDefinition.h"
#include "game/collectables/traps/TrapDefinition.h"
#include "game/collectables/traps/TrapLevelDefinition.h"
#include "game/collectables/traps/TrapRetriggerDefinition.h"
#include "game/collectables/traps/TrapUnlockDefinition.h"
#include "game/collectables/traps/TrapVisualDefinition.h"

#include <memory>

namespace vusk::game {

/// The six trap tables. The trap manager loads them; traps share them (`shared_ptr`), so that a trap made before a
/// reload keeps tables that fit its rows. Any table may be missing, and then counts as empty.
struct TrapTables {
    std::shared_ptr<const TrapDatabase> traps;
    std::shared_ptr<const TrapLevelDatabase> levels;
    std::shared_ptr<const TrapChargeDatabase> charges;
    std::shared_ptr<const TrapRetriggerDatabase> retriggers;
    std::shared_ptr<const TrapUnlockDatabase> unlocks;
    std::shared_ptr<const TrapVisualDatabase> visuals;
};

} // namespace vusk::game
