/*
 * Follows the first touch from frame to frame and raises a shift event once its stroke is long,
 * quick and flat enough. OnUpdate decides whether input counts, then hands a touch's start to
 * BeginTouch and its moves to PerformSwipe. A stroke that is too slow or too steep is measured
 * afresh from the current point, while a finished swipe waits for the next touch to begin.
 */
#include "game/dungeon/swipe/SwipeController.h"

#include "engine/Global.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace vusk::game {

using namespace engine;

namespace {

constexpr float MIN_SWIPE_PIXELS = 32;
/// A stroke that climbs more than this for each unit across is a scroll, not a swipe.
constexpr float STEEPEST = 0.75f;

} // namespace

void SwipeController::Describe(Type<SwipeController>& type) {
    type.Field("screenThreshold", &SwipeController::m_screenThreshold)
        .Field("timeThreshold", &SwipeController::m_timeThreshold);
}

void SwipeController::OnCreate() {
    // With the default share, a width of 1080 needs 216 pixels; a width of 100 would need 20, so
    // the minimum of 32 applies.
    m_swipePixels = std::max(MIN_SWIPE_PIXELS, m_screenThreshold * Screen::Size().x);
    m_doSwipe = false;
}

void SwipeController::DisableSwipeForSeconds(float seconds) {
    // The longer time wins: with 2 seconds left, a request for 0.5 leaves 2.
    m_remainingDisabledTime = std::max(m_remainingDisabledTime, seconds);
}

void SwipeController::OnUpdate() {
    if (!ShiftLeft.HasListeners() || !ShiftRight.HasListeners()) {
        return;
    }
    // The pause runs down with or without a touch, but not in frames where a listener is missing.
    if (m_remainingDisabledTime > 0) {
        m_remainingDisabledTime -= Time::Delta();
    }
    const auto touch = Global<Input>().FirstTouch();
    if (!GlobalSwipeEnabled || m_remainingDisabledTime > 0 || !touch) {
        return;
    }
    const double now = Time::UnscaledNow();
    if (touch->phase == TouchPhase::Began) {
        BeginTouch(touch->position, now);
    } else if (m_doSwipe && touch->phase == TouchPhase::Moved) {
        PerformSwipe(touch->position, now);
    }
}

void SwipeController::BeginTouch(Vec2 position, double now) {
    // A resized window changes the screen's width, and with it how far a swipe must go.
    m_swipePixels = std::max(MIN_SWIPE_PIXELS, m_screenThreshold * Screen::Size().x);
    m_initialTouchPos = position;
    m_initialTime = now;
    m_doSwipe = true;
}

// Leaves m_doSwipe as it is, so the same touch can still become a swipe.
void SwipeController::Restart(Vec2 position, double now) {
    m_initialTouchPos = position;
    m_initialTime = now;
}

void SwipeController::PerformSwipe(Vec2 position, double now) {
    if (!m_doSwipe) {
        return;
    }
    if (now - m_initialTime > m_timeThreshold) {
        Restart(position, now);
        return;
    }
    const Vec2 moved = position - m_initialTouchPos;
    // Still too short to judge; the start point stays, so that small moves add up.
    if (std::abs(moved.x) <= m_swipePixels) {
        return;
    }
    // With 100 pixels across, 75 up or down still passes and 80 starts the stroke again.
    if (std::abs(moved.y) > STEEPEST * std::abs(moved.x)) {
        Restart(position, now);
        return;
    }
    // Cleared before the event is raised, so a listener that calls PerformSwipe again gets no
    // second swipe from this stroke.
    m_doSwipe = false;
    if (moved.x > 0) {
        ShiftLeft.Raise();
    } else {
        ShiftRight.Raise();
    }
}

} // namespace vusk::game
