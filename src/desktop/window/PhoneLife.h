#pragma once

#include "desktop/window/SystemClock.h"

namespace vusk::engine {
class Engine;
}

namespace vusk::desktop {

/// Tells the game what happens on a desktop in a phone's terms: a minimised window and a sleeping machine are both an
/// app that was put away. The engine and its clock must outlive this.
class PhoneLife {
public:
    PhoneLife(engine::Engine& engine, SystemClock& clock) : m_engine(engine), m_clock(clock) {}

    /// Moves the game on to `now`: one frame or, while minimised, none.
    void Advance(const Moment& now, bool isMinimised);

    void Quit(const Moment& now);

private:
    void MoveClock(const Moment& now);
    void PutAway();
    void BringBack();

    engine::Engine& m_engine;
    SystemClock& m_clock;
};

} // namespace vusk::desktop
