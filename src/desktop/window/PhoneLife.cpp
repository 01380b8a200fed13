#include "desktop/window/PhoneLife.h"

#include "engine/Engine.h"

namespace vusk::desktop {
namespace {

/// Anything shorter is the jitter of reading two clocks.
constexpr double SHORTEST_SLEEP = 1;
/// A process that stood still for longer was stopped or frozen, which to the game is the same as a sleep.
constexpr double LONGEST_FRAME = 30;

} // namespace

void PhoneLife::Advance(const Moment& now, bool isMinimised) {
    const double step = now.awake - m_clock.Last().awake;
    MoveClock(now);
    if (isMinimised) {
        PutAway();
    } else if (m_engine.IsPaused()) {
        // The game accounts for an absence by the calendar, so the frame after one is an ordinary one.
        BringBack();
        m_engine.RunFrame(1.0 / 30);
    } else {
        m_engine.RunFrame(step);
    }
}

void PhoneLife::Quit(const Moment& now) {
    MoveClock(now);
    m_engine.Quit();
}

void PhoneLife::MoveClock(const Moment& now) {
    const Moment& last = m_clock.Last();
    if (now.asleep - last.asleep > SHORTEST_SLEEP || now.awake - last.awake > LONGEST_FRAME) {
        PutAway();
    }
    m_clock.Set(now);
}

void PhoneLife::PutAway() {
    m_engine.SetFocus(false);
    m_engine.SetPaused(true);
}

void PhoneLife::BringBack() {
    m_engine.SetFocus(true);
    m_engine.SetPaused(false);
}

} // namespace vusk::desktop
