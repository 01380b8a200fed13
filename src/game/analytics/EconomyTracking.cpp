#include "game/analytics/EconomyTracking.h"

namespace vusk::game::EconomyTracking {

void CurrencyGained(Currency, double, double, Context, std::string_view) {
    // TODO(analytics): report the gain.
}

void CurrencySpent(Currency, double, double, Context, std::string_view) {
    // TODO(analytics): report the spending.
}

void ChestGained(std::string_view, int, Context) {
    // TODO(analytics): report the chest.
}

void DailyRewardsGained(const std::vector<LeaderboardDailyReward>&, Context) {
    // TODO(analytics): report the daily reward chests, grouped by tier with their counts.
}

void FinalLeaderboardRewardGained(const Chest&, int, Context) {
    // TODO(analytics): report the final prize chest with its tier.
}

void LTECollectableGained(std::string_view, int, Context, std::string_view) {
    // TODO(analytics): report the collectable.
}

} // namespace vusk::game::EconomyTracking
