#pragma once

#include "base/Event.h"

namespace vusk::game {

/// Runs the player's current leaderboard tournament.
// TODO(events): there are no tournaments yet.
class LeaderboardEventManager final {
public:
    static constexpr int NO_EVENT = -1;

    /// The current tournament, or NO_EVENT.
    static int CurrentEventID() { return NO_EVENT; }
    /// Raised when the current tournament changes.
    static Event<>& CurrentEventChanged() {
        static Event<> changed;
        return changed;
    }
};

} // namespace vusk::game
