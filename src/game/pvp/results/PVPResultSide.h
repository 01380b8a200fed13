#pragma once

#include <string>

namespace vusk::game {

/// One side of a fight as the result screens show it.
struct PVPResultSide {
    bool IsLocal = false;
    bool IsAttacker = false;
    std::string Name;
    /// The monster shown as the side's picture.
    std::string MonsterID;
    int PowerLevel = 0;
    int PlayerLevel = 0;
    int Score = 0;
    int Casualties = 0;
    int TotalSent = 0;
    int Location = 0;
    bool IsSubscribed = false;
};

} // namespace vusk::game
