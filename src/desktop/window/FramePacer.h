#pragma once

#include <chrono>

namespace vusk::engine {
class Engine;
}

namespace vusk::desktop {

/// Keeps frames on an even beat, and hands the game the replies that come in between two frames. After a late frame
/// the beat starts anew, so that none are rushed to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Waits until the next frame is due at `framesPerSecond` (the usual rate when none is set). A reply that arrives
    /// meanwhile is taken in at once (`Engine::TakeReplies`), so that a call which waits for it goes on before the
    /// frame rather than in it; no frame is run or drawn for it. While nothing is on the wire this is a plain sleep.
    void WaitForNextFrame(engine::Engine& engine, int framesPerSecond);

    /// How many times replies were taken in between frames so far.
    long Wakes() const { return m_wakes; }

private:
    static constexpr int FALLBACK_RATE = 60;

    Clock::time_point m_due = Clock::now();
    long m_wakes = 0;
};

} // namespace vusk::desktop
