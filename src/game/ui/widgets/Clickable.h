#pragma once

#include "base/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec.h"
#include "engine/scene/Action.h"

namespace vusk::game {

/// Reports a tap on its node, with where it landed: x and y in screen pixels, z 0. Content binds `onClick`; code
/// listens to OnClick. Every tap also reminds the online services that the player is there.
class Clickable : public engine::Component, public engine::IClickHandler {
public:
    static void Describe(engine::Type<Clickable>& type);

    void OnPointerClick(const engine::PointerEvent& event) override { Click(event); }

    /// The bound actions run first. Their exception, or a listener's, reaches the event system, which logs it.
    Event<engine::Vec3> OnClick;

protected:
    virtual void Click(const engine::PointerEvent& event);

private:
    engine::Action m_onClick;
};

} // namespace vusk::game
