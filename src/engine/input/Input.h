#pragma once

#include "engine/input/InputEvent.h"

#include <optional>
#include <span>
#include <vector>

namespace vusk::engine {

VUSK_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);

struct Touch {
    Vec2 position{};
    Vec2 delta{};
    TouchPhase phase = TouchPhase::Began;
};

/// The queue of device events, and what they amount to in the current frame. Reached by Global<Input>().
///
/// A frame sees at most one press or release, so that code which polls never misses a quick tap: whatever was queued
/// behind it waits for the next frame.
class Input {
public:
    void Queue(InputEvent event) { m_queue.push_back(std::move(event)); }
    bool HasQueuedEvents() const { return !m_queue.empty(); }

    /// Takes this frame's events from the queue.
    void BeginFrame();

    Vec2 PointerPosition() const { return m_position; }
    Vec2 PointerDelta() const { return m_position - m_previousPosition; }
    bool IsPointerHeld() const { return m_held; }
    bool WasPointerPressed() const { return m_change == TouchPhase::Began; }
    bool WasPointerReleased() const { return m_change == TouchPhase::Ended; }
    bool WasPointerCancelled() const { return m_change == TouchPhase::Canceled; }
    Vec2 WheelDelta() const { return m_wheel; }

    /// The pointer as a finger: present from the frame of the press to the frame of the release.
    std::optional<Touch> FirstTouch() const;

    bool WasKeyPressed(Key key) const;
    bool WasBackPressed() const { return WasKeyPressed(Key::Escape); }

    /// This frame's KeyPressed and TextTyped events, in order.
    std::span<const InputEvent> KeyboardEvents() const { return m_keyboardEvents; }

private:
    void Apply(InputEvent& event);
    void SetHeld(bool held, TouchPhase change);

    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_keyboardEvents;
    Vec2 m_position{-1, -1};
    Vec2 m_previousPosition{-1, -1};
    Vec2 m_wheel{};
    bool m_held = false;
    std::optional<TouchPhase> m_change;
};

} // namespace vusk::engine
