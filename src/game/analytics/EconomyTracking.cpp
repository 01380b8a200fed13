#include "game/analytics/EconomyTracking.h"

namespace vusk::game::EconomyTracking {

void CurrencyGained(Currency, double, double, Context, std::string_view) {
    // TODO(analytics): report the gain.
}

void CurrencySpent(Currency, double, double, Context, std::string_view) {
    // TODO(analytics): report the spending.
}

} // namespace vusk::game::EconomyTracking
