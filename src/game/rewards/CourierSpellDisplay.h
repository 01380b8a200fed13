#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The top bar's sign of a courier spell at work.
// TODO(rewards): no courier spells are cast yet.
class CourierSpellDisplay final : public engine::Component {
public:
    void Initialise() {}
    void Shutdown() {}
};

} // namespace vusk::game
