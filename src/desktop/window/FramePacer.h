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

    /// For a frame that follows the last at once: the beat starts anew from it.
    void Restart() { m_due = Clock::now(); }

    /// How many times replies were taken in between frames so far.
    long Wakes() const { return m_wakes; }

private:
    static constexpr int FALLBACK_RATE = 60;

    Clock::time_point m_due = Clock::now();
    long m_wakes = 0;
};

/// Lets the frames of the game's boot follow one another without waiting for the beat. Each is a step of the boot under
/// the loading screen, which has nothing on it that needs an even pace, so waiting would only make the start longer. A
/// boot that goes on for longer, waiting for a server or for the player's answer to a popup, keeps the beat again, so
/// that it does not draw the same screen as fast as it can.
class BootPace {
public:
    /// A boot takes ten frames or so.
    static constexpr int FRAMES_AT_ONCE = 20;

    /// Called after each frame: whether the next may come at once, while the boot is or is not underway.
    bool NextComesAtOnce(bool isBooting) { return isBooting && m_atOnce++ < FRAMES_AT_ONCE; }

private:
    int m_atOnce = 0;
};

} // namespace vusk::desktop
