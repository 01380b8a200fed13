#include "Dungeon.h"

#include "engine/Engine.h"
#include "engine/device/IGraphicsDevice.h"
#include "engine/render/Texture.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <time.h>

// The store on the full dungeon, at each shape of screen that the game is laid out for.

namespace vusk::bench {
namespace {

using Clock = std::chrono::steady_clock;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr std::array SHAPES = {Shape{"540x960", 540, 960}, Shape{"480x1040", 480, 1040}, Shape{"768x1024", 768, 1024}};

/// Opens the store from the dungeon again and again, as its button does, and keeps its longest frame from the request
/// to a second and a half after it has loaded, drawn off screen as the other openings are. With `offer`, the starter
/// offer stands in the store, its collectable's figure on a stage of its own.
void OpenStore(benchmark::State& state, const Shape& shape, bool offer) {
    constexpr int OPENING_FRAMES = 45;
    Dungeon dungeon;
    dungeon.Play(std::string("unlock IAPStore\nresize ") + shape.name + "\nwait 1");
    if (offer) {
        dungeon.Play("start-offer first-time\nwait-for LimitedTimeOffer/Panel/Close\ntap LimitedTimeOffer/Panel/Close\n"
                     "wait-gone LimitedTimeOffer/Panel\nwait 1");
    }
    auto& scenes = *game::ManagerCollection::Get<game::SceneTransitionManager>();
    auto* device = engine::FindService<engine::IGraphicsDevice>();
    const engine::Texture screen(shape.width, shape.height);
    for (int warm = 0; warm < 2 && device; ++warm) {
        device->DrawOffScreen(dungeon.Frame(), screen);
    }
    double longest = 0;
    double longestUpToDrawing = 0;
    double longestProcessorTime = 0;
    for ([[maybe_unused]] auto round : state) {
        if (scenes.ShowPopup(game::PopupType::Store) != game::SceneTransitionManager::ShowPopupResult::Shown) {
            state.SkipWithError("the store did not open");
            return;
        }
        for (int count = 0; scenes.IsLoadInProgress() || count < OPENING_FRAMES; ++count) {
            const auto start = Clock::now();
            const double processorAtStart = ThreadMilliseconds();
            const engine::DrawList& list = dungeon.Frame();
            longestUpToDrawing =
                std::max(longestUpToDrawing, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            longestProcessorTime = std::max(longestProcessorTime, ThreadMilliseconds() - processorAtStart);
            if (device) {
                device->DrawOffScreen(list, screen);
            }
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        scenes.CloseEverything();
        dungeon.Play("wait 2");
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_without_drawing_ms"] = longestUpToDrawing;
    state.counters["longest_processor_ms"] = longestProcessorTime;
    state.SetLabel(std::string(shape.name) + (offer ? ", with the starter offer" : "") + (device ? "" : ", not drawn"));
}

void OpenStoreAtEachShape(benchmark::State& state) {
    OpenStore(state, SHAPES[static_cast<std::size_t>(state.range(0))], false);
}

void OpenStoreWithOffer(benchmark::State& state) {
    OpenStore(state, SHAPES[0], true);
}

BENCHMARK(OpenStoreAtEachShape)->Name("Popup/Store")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenStoreWithOffer)->Name("Popup/StoreWithOffer")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vusk::bench
