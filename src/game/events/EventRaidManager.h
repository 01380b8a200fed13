#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"

#include <vector>

namespace vusk::game {

VUSK_ENUM(BotType, NoType = 0, Easy = 1, Medium = 2, Hard = 3);

/// The difficulty row of an event run: how hard its dungeon is, and the points each room gives.
struct EventDifficulty {
    BotType difficulty = BotType::NoType;
    std::vector<int> m_scorePerFloor;
};

/// Runs the raids of the limited-time events.
class EventRaidManager final : public engine::Component {
public:
    // TODO(events): there are no events yet, so none is ever raided.
    bool IsRaiding() const { return false; }
    /// The event run is in its raiding state.
    bool IsOnRozoruradiVusk() const { return false; }
    /// The assaults left in the current run; 0 without one.
    int AssaultsRemaining() const { return 0; }
    /// The highest room cleared in the current run; -1 without one.
    int CurrentHighestClearedRoom() const { return -1; }
    /// The difficulty row of the current run; none without one.
    const EventDifficulty* CurrentDifficultyValues() const { return nullptr; }

    /// Asks what shows the event's state to show it again.
    Event<> RefreshUI;
};

} // namespace vusk::game
