/*
 * Turns pointer events into press notices, with m_isPressed as the state they share. A press sets
 * the flag and a release clears it; entering and leaving raise something only while it is set.
 * Press, slide off, slide back and release therefore give down, up, down, up.
 */
#include "game/ui/widgets/Pressable.h"

#include "engine/content/Type.h"

namespace vusk::game {
namespace {

engine::Vec3 Where(const engine::PointerEvent& event) {
    return {event.position.x, event.position.y, 0};
}

} // namespace

void Pressable::Describe(engine::Type<Pressable>& type) {
    type.Field("onPressDown", &Pressable::m_onPressDown).Field("onPressUp", &Pressable::m_onPressUp);
}

void Pressable::OnPointerDown(const engine::PointerEvent& event) {
    // Set before raising, so a listener that asks IsPressed() already gets the new answer.
    m_isPressed = true;
    RaiseDown(event);
}

void Pressable::OnPointerUp(const engine::PointerEvent& event) {
    m_isPressed = false;
    RaiseUp(event);
}

void Pressable::OnPointerEnter(const engine::PointerEvent& event) {
    if (m_isPressed) {
        RaiseDown(event);
    }
}

void Pressable::OnPointerExit(const engine::PointerEvent& event) {
    if (m_isPressed) {
        RaiseUp(event);
    }
}

void Pressable::RaiseDown(const engine::PointerEvent& event) {
    m_onPressDown.Invoke();
    OnPressDown.Raise(Where(event));
}

void Pressable::RaiseUp(const engine::PointerEvent& event) {
    m_onPressUp.Invoke();
    OnPressUp.Raise(Where(event));
}

} // namespace vusk::game
