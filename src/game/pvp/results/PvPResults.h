#pragma once

#include "game/events/LeaderboardEntry.h"
#include "game/pvp/PvPDefenseResult.h"
#include "game/pvp/results/PVPResultSide.h"

#include <memory>
#include <string>

namespace vusk::game {

/// An attack that the player made, as it ended. The attacker's score is the rooms reached; the defender's is the rest
/// of the rooms of a location.
class PvPAttackResult {
public:
    void SetValuesFromDefender(const LeaderboardEntry& defender);
    void GetPlayerResults(PVPResultSide& local, PVPResultSide& remote) const;
    /// Whether the defender scored strictly less than the attacker; an even split is a draw.
    bool IsWon() const;

    std::string DefenderPlayerName;
    std::string DefenderMonsterID;
    std::string AttackerMonsterID;
    int DefenderPowerLevel = 0;
    int AttackerPowerLevel = 0;
    int Location = 0;
    int AttackScore = 0;
    int AttackerCasualties = 0;
    int DefenderCasualties = 0;
    int TotalAttackers = 0;
    int TotalDefenders = 0;
    bool IsDefenderSubscribed = false;
};

} // namespace vusk::game
