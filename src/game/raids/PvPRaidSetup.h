#pragma once

#include "game/pvp/factions/Faction.h"
#include "game/raids/IRaidEnvironment.h"

#include <string>

namespace vusk::game {

/// What an attack on another dungeon is about, filled field by field by the feature that starts the attack and kept
/// by the attack raid as the location it walks.
class PvPRaidSetup final : public IRaidEnvironment {
public:
    int Index() const override { return EnvironmentIndex; }
    int RoomsUnlockedCount() const override { return NumberOfUnlockedRooms; }
    /// Room -1 included.
    bool FloorIsUnlocked(int roomIndex) const override { return roomIndex < NumberOfUnlockedRooms; }

    int EnvironmentIndex = 0;
    int NumberOfUnlockedRooms = 0;
    int AttackerLevel = 0;
    int AttackerPowerLevel = 0;
    std::string OpponentName;
    int OpponentLevel = 0;
    /// 0 when the opponent had no location to raid.
    int OpponentPowerLevel = 0;
    Faction OpponentFaction = Faction::Null;
    float TimeLimit = 0;
    bool isPvE = false;
};

} // namespace vusk::game
