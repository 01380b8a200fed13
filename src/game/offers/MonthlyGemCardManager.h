#pragma once

namespace vusk::game {

/// The monthly gem card: gems every day for a month, bought once.
// TODO(offers): there is no monthly card yet, so it never reminds the player of its last days.
class MonthlyGemCardManager final {
public:
    /// Once the card's days were collected, reminds the player of the days left, when few are left.
    static void ShowDaysLeftUpsell() {}
    /// The days of gems still to come.
    static int DailyRewardsRemaining() { return 0; }
};

} // namespace vusk::game
