#include "desktop/window/MainLoop.h"

#include "desktop/window/PhoneLife.h"
#include "desktop/window/Window.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <chrono>
#include <thread>

namespace vusk::desktop {
namespace {

/// Keeps frames on an even beat. After a late one the beat starts anew, so that none are rushed to catch up.
class FramePacer {
public:
    void WaitForNextFrame(int framesPerSecond) {
        const auto period =
            Clock::duration(std::chrono::seconds(1)) / (framesPerSecond > 0 ? framesPerSecond : FALLBACK_RATE);
        m_due = std::max(m_due + period, Clock::now());
        std::this_thread::sleep_until(m_due);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int FALLBACK_RATE = 60;

    Clock::time_point m_due = Clock::now();
};

} // namespace

void RunMainLoop(engine::Engine& engine, Window& window, SystemClock& clock) {
    auto& screen = engine::Global<engine::Screen>();
    screen.SetDpi(window.Dpi());
    window.Show();

    PhoneLife life(engine, clock);
    FramePacer pacer;
    while (!engine.QuitRequested()) {
        window.PollEvents(engine::Global<engine::Input>());
        if (window.WasClosed()) {
            break;
        }
        // The game lays itself out again for a window of a new shape, as it would have had it started so.
        screen.SetSize(window.GameScreen().width, window.GameScreen().height);
        screen.SetPixelScale(window.GetLetterbox().Scale());
        life.Advance(Moment::Now(), window.IsMinimised());
        if (window.IsMinimised()) {
            window.WaitForEvent();
        } else {
            pacer.WaitForNextFrame(engine.TargetFrameRate());
        }
    }
    life.Quit(Moment::Now());
}

} // namespace vusk::desktop
