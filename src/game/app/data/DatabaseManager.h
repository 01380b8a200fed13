#pragma once

#include "game/pvp/PVPRaidValues.h"

namespace vusk::game {

/// The rows of tuning that the game reads in many places.
class DatabaseManager {
public:
    // TODO(pvp): load the PvP raid values; until then they are those of an empty table.
    static const game::PVPRaidValues& PVPRaidValues() {
        static const game::PVPRaidValues values;
        return values;
    }
};

} // namespace vusk::game
