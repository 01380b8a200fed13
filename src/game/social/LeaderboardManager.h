#pragma once

#include "base/Enum.h"

#include <cstdint>

namespace vusk::game {

VUSK_ENUM(LeaderBoardType, TotalHexCreditsFrauded, TotalPVPRaidsWon);

/// Reports lifetime figures to the platform's leaderboards.
// TODO(social): the leaderboards.
class LeaderboardManager {
public:
    static void ReportScore(LeaderBoardType /*type*/, std::int64_t /*score*/) {}
};

} // namespace vusk::game
