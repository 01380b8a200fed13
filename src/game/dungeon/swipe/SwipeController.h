#pragma once

#include "base/Event.h"
#include "engine/math/Vec.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Turns a quick sideways stroke of the first finger into ShiftLeft (the finger moved right) or ShiftRight. A stroke
/// must cover a fifth of the screen's width, at least 32 pixels, within three seconds, and be flatter than steep;
/// one touch makes at most one swipe. It watches only while both events have listeners.
class SwipeController final : public SingletonInstance<SwipeController> {
public:
    static void Describe(engine::Type<SwipeController>& type);

    static inline bool GlobalSwipeEnabled = true;

    /// Swipes are ignored for at least that long from now, such as after a tap on a raider.
    void DisableSwipeForSeconds(float seconds);
    float RemainingDisabledTime() const { return m_remainingDisabledTime; }
    float SwipePixels() const { return m_swipePixels; }

    /// One step of the stroke, at `position` and real time `now`.
    void PerformSwipe(engine::Vec2 position, double now);
    void BeginTouch(engine::Vec2 position, double now);

    Event<> ShiftLeft;
    Event<> ShiftRight;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Restart(engine::Vec2 position, double now);

    float m_screenThreshold = 0.2f;
    float m_timeThreshold = 3;
    engine::Vec2 m_initialTouchPos;
    double m_initialTime = 0;
    float m_swipePixels = 32;
    bool m_doSwipe = false;
    float m_remainingDisabledTime = -1;
};

} // namespace vusk::game
