#pragma once

#include "engine/scene/Component.h"

#include <limits>

namespace vusk::game {

/// Pays one reward a day to a player who comes back, on a calendar.
class DailyLoginManager final : public engine::Component {
public:
    // TODO(rewards): there is no calendar yet, so no reward ever comes due.
    /// When the next reward may be claimed, in seconds since 1970.
    double NextRewardClaimTimeStamp() const { return std::numeric_limits<double>::max(); }
};

} // namespace vusk::game
