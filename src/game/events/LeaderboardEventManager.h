#pragma once

namespace vusk::game {

/// Runs the player's current leaderboard tournament.
// TODO(events): there are no tournaments yet.
class LeaderboardEventManager final {
public:
    static constexpr int NO_EVENT = -1;

    /// The current tournament, or NO_EVENT.
    static int CurrentEventID() { return NO_EVENT; }
};

} // namespace vusk::game
