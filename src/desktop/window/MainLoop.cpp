#include "desktop/window/MainLoop.h"

#include "desktop/window/FramePacer.h"
#include "desktop/window/PhoneLife.h"
#include "desktop/window/Window.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/app/App.h"

namespace vusk::desktop {
namespace {

/// From the boot's first step until the game is shown.
bool IsBooting() {
    return game::App::CurrentLoadStep() != game::App::LoadStep::None && !game::App::HasInitialized();
}

} // namespace

void RunMainLoop(engine::Engine& engine, Window& window, SystemClock& clock) {
    auto& screen = engine::Global<engine::Screen>();
    screen.SetDpi(window.Dpi());
    window.Show();

    PhoneLife life(engine, clock);
    FramePacer pacer;
    BootPace boot;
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
        } else if (boot.NextComesAtOnce(IsBooting())) {
            pacer.Restart();
        } else {
            pacer.WaitForNextFrame(engine, engine.TargetFrameRate());
        }
    }
    life.Quit(Moment::Now());
}

} // namespace vusk::desktop
