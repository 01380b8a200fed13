#include "desktop/GameHost.h"
#include "desktop/TemporaryFolder.h"
#include "desktop/window/MainLoop.h"
#include "desktop/window/SystemClock.h"
#include "desktop/window/Window.h"
#include "game/app/App.h"
#include "programs/drive/Targets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

// The program as the player starts it, in a window of its own: it needs a display.

namespace vusk::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double PATIENCE = 30;

struct Start {
    double seconds = 0;
    /// The frames run on the way, each drawn and shown.
    int frames = 0;
};

/// From nothing to a dungeon that takes taps: the loading screen has gone and the start-up has finished. Runs the
/// program's own frame loop, which ends as soon as that is so. Zero seconds when it is not so within PATIENCE.
Start StartToPlayable(const std::string& dataFolder) {
    const auto start = Clock::now();
    desktop::ContentFolders::Find();
    auto readAhead = desktop::GameHost::ReadContentAhead();
    auto pagesAhead = desktop::GameHost::MakePagesAhead(readAhead);
    const desktop::Window::Video display;
    auto folderAhead = desktop::GameHost::PrepareFolderAhead(dataFolder);
    desktop::Window window(std::nullopt);
    const auto clock = std::make_shared<desktop::SystemClock>();
    desktop::GameHost host({
        .dataFolder = dataFolder,
        .clock = clock,
        .screen = window.GameScreen(),
        .window = &window,
        .readAhead = std::move(readAhead),
        .pagesAhead = std::move(pagesAhead),
        .folderAhead = std::move(folderAhead),
    });
    engine::Engine& engine = host.GetEngine();
    Start result;
    engine.OnFrameEnded.Add(&host, [&] {
        // Quitting ends frames of its own, for the focus lost, the pause and the end: none of them is the start's.
        if (result.seconds > 0) {
            return;
        }
        ++result.frames;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (game::App::CurrentLoadStep() == game::App::LoadStep::Completed &&
            drive::FindShown("AppStart/Loading/Back").empty()) {
            result.seconds = elapsed;
            engine.RequestQuit();
        } else if (elapsed > PATIENCE) {
            engine.RequestQuit();
        }
    });
    host.Start();
    desktop::RunMainLoop(engine, window, *clock);
    return result;
}

void StartInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("there is no display");
        return;
    }
    Start firstStart;
    Start restart;
    for ([[maybe_unused]] auto start : state) {
        const desktop::TemporaryFolder folder;
        firstStart = StartToPlayable(folder.Path());
        restart = StartToPlayable(folder.Path());
    }
    if (firstStart.seconds == 0 || restart.seconds == 0) {
        state.SkipWithError("the game never became playable");
    }
    state.counters["new_game_s"] = firstStart.seconds;
    state.counters["restart_s"] = restart.seconds;
    state.counters["new_game_frames"] = firstStart.frames;
    state.counters["restart_frames"] = restart.frames;
}
BENCHMARK(StartInWindow)->Name("Start/Window")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vusk::bench
