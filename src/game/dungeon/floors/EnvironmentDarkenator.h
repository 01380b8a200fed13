#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The shade laid over a room while something else has the player's attention. Rooms keep it off.
class EnvironmentDarkenator final : public engine::Component {
public:
    void SetActive(bool active);
};

} // namespace vusk::game
