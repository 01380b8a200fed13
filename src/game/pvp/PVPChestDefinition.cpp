/*
 * Parses the tier text as a whole: "12" gives 12, while "12a", "+3" or an out-of-range number
 * gives 0.
 */
#include "game/pvp/PVPChestDefinition.h"

#include <charconv>

namespace vusk::game {

int PVPChestDefinition::LeaderboardTier() const {
    int tier = 0;
    const char* end = m_leaderboardTier.data() + m_leaderboardTier.size();
    const auto [last, error] = std::from_chars(m_leaderboardTier.data(), end, tier);
    return error == std::errc() && last == end ? tier : 0;
}

} // namespace vusk::game
