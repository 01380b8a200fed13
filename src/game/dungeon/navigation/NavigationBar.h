#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The arrows and the name plate with which the player moves between locations.
// TODO(dungeon): the locations cannot be changed yet, so there is nothing to follow.
class NavigationBar final : public engine::Component {
public:
    void Initialise() {}
    void Shutdown() {}
};

} // namespace vusk::game
