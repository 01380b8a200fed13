#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// Runs the raids of the limited-time events.
class EventRaidManager final : public engine::Component {
public:
    // TODO(events): there are no events yet, so none is ever raided.
    bool IsRaiding() const { return false; }

    /// Asks what shows the event's state to show it again.
    Event<> RefreshUI;
};

} // namespace vusk::game
