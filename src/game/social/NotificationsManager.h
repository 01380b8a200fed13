#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Schedules the local notifications that call the player back.
class NotificationsManager final : public engine::Component {
public:
    // TODO(social): nothing is scheduled yet.
    void RefreshNotifications() {}
};

} // namespace vusk::game
