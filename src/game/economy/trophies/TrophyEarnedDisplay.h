#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The top bar's flourish when a location's trophy is earned.
// TODO(economy/trophies): the flourish is not drawn yet.
class TrophyEarnedDisplay final : public engine::Component {
public:
    void Initialise() {}
    void Shutdown() {}
};

} // namespace vusk::game
