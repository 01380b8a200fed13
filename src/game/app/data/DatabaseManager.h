#pragma once

#include "game/pvp/PVPRaidValues.h"

#include <memory>

namespace vusk::game {

/// The rows of tuning that the game reads in many places. The managers that load them hand them in here; until then
/// they read as an empty table.
class DatabaseManager {
public:
    static const game::PVPRaidValues& PVPRaidValues() {
        static const game::PVPRaidValues empty;
        return PVPRaidValuesHolder() ? *PVPRaidValuesHolder() : empty;
    }
    static void SetPVPRaidValues(std::shared_ptr<const game::PVPRaidValues> values) {
        PVPRaidValuesHolder() = std::move(values);
    }

private:
    static std::shared_ptr<const game::PVPRaidValues>& PVPRaidValuesHolder() {
        static std::shared_ptr<const game::PVPRaidValues> values;
        return values;
    }
};

} // namespace vusk::game
