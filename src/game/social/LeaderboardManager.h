#pragma once

#include "base/Enum.h"
#include "engine/content/Type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vusk::game {

VUSK_ENUM(LeaderBoardType, TotalHexCreditsFrauded, TotalPVPRaidsWon);

/// Which of the platform's leaderboards serves each of the game's lifetime figures, from data/social/Leaderboards.
struct LeaderboardDatabase {
    struct LeaderboardDefinition {
        static void Describe(engine::Type<LeaderboardDefinition>& type);

        LeaderBoardType leaderBoardType = LeaderBoardType::TotalHexCreditsFrauded;
        /// Empty where the platform has no leaderboard for it.
        std::string googlePlayId;
        std::string gameCenterId;
    };

    static void Describe(engine::Type<LeaderboardDatabase>& type);

    /// The first row of the kind, or null.
    const LeaderboardDefinition* GetLeaderboardDefinition(LeaderBoardType type) const;

    std::vector<LeaderboardDefinition> leaderboards;
};

/// Reports lifetime figures to the platform's leaderboards, and opens its screen of them.
class LeaderboardManager {
public:
    /// Drops the report while the player is not signed in, or the kind has no leaderboard: the next change of the
    /// figure reports the new total.
    static void ReportScore(LeaderBoardType type, std::int64_t score);
    /// Signs the player in first when they are not.
    static void ShowLeaderboard();
    static void HandleScoreReported(bool success);

    /// Throws ContentError when the document is missing or broken.
    static const LeaderboardDatabase& Database();
};

} // namespace vusk::game
