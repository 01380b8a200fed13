#pragma once

#include "base/Event.h"

namespace vusk::game {

/// Whether the player holds the investment subscription or the monthly investment card.
// TODO(offers): there are no subscriptions or cards yet, so nobody is an investor.
class InvestorManager final {
public:
    static bool IsInvestor() { return false; }

    /// With the new status, whenever it changes.
    static Event<bool>& StatusChanged() {
        static Event<bool> changed;
        return changed;
    }
};

} // namespace vusk::game
