#pragma once

namespace vusk::engine {
class Engine;
}

namespace vusk::desktop {

class SystemClock;
class Window;

/// Runs frames at the engine's target rate, those of the boot one after another, until the window is closed or the game
/// asks to leave, and then quits the engine. `clock` is the one that the engine was given.
void RunMainLoop(engine::Engine& engine, Window& window, SystemClock& clock);

} // namespace vusk::desktop
