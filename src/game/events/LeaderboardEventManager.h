#pragma once

#include "base/Event.h"
#include "engine/routine/Routine.h"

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
    /// Raised when the current tournament runs out.
    static Event<>& CurrentEventExpired() {
        static Event<> expired;
        return expired;
    }
    /// Raised when the current tournament's leaderboards have arrived.
    static Event<>& CurrentEventFullyLoaded() {
        static Event<> loaded;
        return loaded;
    }
    static bool HasEvent() { return false; }
    static double RemainingSecondsInCurrentEvent() { return 0; }
    /// Whether reports of attacks on the player's dungeon that pay keys wait to be collected.
    static bool HasDefenseResultsWithKeys() { return false; }

    // What the online refresher asks of a tournament manager; with no tournaments there is nothing to fetch.
    static bool HasTessixEventsToProcess() { return false; }
    static bool HasLeaderboards() { return false; }
    static bool HasEventResult() { return false; }
    static bool HasUndisplayedEventResults() { return false; }
    static engine::Routine RetrieveEventResults() { co_return; }
    static engine::Routine RefreshCurrentEventResults() { co_return; }
    static engine::Routine RetrieveDefenseResults() { co_return; }
};

} // namespace vusk::game
