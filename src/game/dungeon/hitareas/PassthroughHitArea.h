#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// Holds the actions that content writes for a tap on its node, without taking the tap: the hit test passes it by and
/// nothing in the game runs them. A node carries it so that a tap on it falls through to whatever lies below.
class PassthroughHitArea final : public engine::Component {
public:
    static void Describe(engine::Type<PassthroughHitArea>& type);

    const engine::Action& OnClick() const { return m_onClick; }

private:
    engine::Action m_onClick;
};

} // namespace vusk::game
