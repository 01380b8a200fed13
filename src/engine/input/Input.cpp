/*
 * Replays queued device events into the state that the game polls during a frame. BeginFrame
 * resets what belongs to one frame, then applies events in order until one changes whether the
 * pointer is held.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace vusk::engine {

void Input::BeginFrame() {
    m_previousPosition = m_position;
    m_wheel = {};
    m_change.reset();
    m_keyboardEvents.clear();

    auto next = m_queue.begin();
    // With a press, a move and a release queued, this frame takes the press and the next one takes
    // the other two.
    while (next != m_queue.end() && !m_change) {
        Apply(*next++);
    }
    m_queue.erase(m_queue.begin(), next);
}

void Input::Apply(InputEvent& event) {
    if (const auto* moved = std::get_if<PointerMoved>(&event)) {
        m_position = moved->position;
    } else if (const auto* pressed = std::get_if<PointerPressed>(&event)) {
        m_position = pressed->position;
        SetHeld(true, TouchPhase::Began);
    } else if (const auto* released = std::get_if<PointerReleased>(&event)) {
        m_position = released->position;
        SetHeld(false, TouchPhase::Ended);
    } else if (std::holds_alternative<PointerCancelled>(event)) {
        SetHeld(false, TouchPhase::Canceled);
    } else if (const auto* wheel = std::get_if<WheelTurned>(&event)) {
        m_wheel += wheel->delta;
    } else {
        m_keyboardEvents.push_back(std::move(event));
    }
}

void Input::SetHeld(bool held, TouchPhase change) {
    // A second press while held, or a cancel with nothing held, is no change and does not end the
    // frame's intake.
    if (held != m_held) {
        m_held = held;
        m_change = change;
    }
}

std::optional<Touch> Input::FirstTouch() const {
    if (!m_held && !m_change) {
        return std::nullopt;
    }
    // At a press the previous position is where the pointer was last seen, perhaps far off, so
    // that jump is not reported as movement.
    const Vec2 delta = WasPointerPressed() ? Vec2{} : PointerDelta();
    return Touch{m_position, delta, m_change.value_or(delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved)};
}

bool Input::WasKeyPressed(Key key) const {
    return std::ranges::any_of(m_keyboardEvents, [key](const InputEvent& event) {
        const auto* pressed = std::get_if<KeyPressed>(&event);
        return pressed && pressed->key == key;
    });
}

} // namespace vusk::engine
