#pragma once

#include "base/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec.h"
#include "engine/scene/Action.h"

namespace vusk::game {

/// Reports when its node looks pressed: from the press until the release, but not while the finger has slid off.
/// A finger that slides away raises OnPressUp, and one that comes back raises OnPressDown again; the press itself
/// lasts until the release.
class Pressable : public engine::Component, public engine::IPressHandler, public engine::IHoverHandler {
public:
    static void Describe(engine::Type<Pressable>& type);

    bool IsPressed() const { return m_isPressed; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    Event<engine::Vec3> OnPressDown;
    Event<engine::Vec3> OnPressUp;

private:
    void RaiseDown(const engine::PointerEvent& event);
    void RaiseUp(const engine::PointerEvent& event);

    engine::Action m_onPressDown;
    engine::Action m_onPressUp;
    bool m_isPressed = false;
};

} // namespace vusk::game
