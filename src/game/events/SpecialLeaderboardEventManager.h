#pragma once

#include "engine/routine/Routine.h"

namespace vusk::game {

/// Runs the player's current special event, whose raids are fought against the game's own parties.
// TODO(events): there are no special events yet.
class SpecialLeaderboardEventManager final {
public:
    static constexpr int NO_EVENT = -1;

    /// The current special event, or NO_EVENT.
    static int CurrentEventID() { return NO_EVENT; }

    // What the online refresher asks of an event manager; with no events there is nothing to fetch.
    static bool HasTessixEventsToProcess() { return false; }
    static bool HasLeaderboards() { return false; }
    static bool HasEventResult() { return false; }
    static bool HasUndisplayedEventResults() { return false; }
    static engine::Routine RetrieveEventResults() { co_return; }
    static engine::Routine RefreshCurrentEventResults() { co_return; }
};

} // namespace vusk::game
