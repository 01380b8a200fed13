/*
 * Times a frame of a long vertical list that is kept coasting while a small, fixed set of row
 * nodes stands for all its elements. The template puts the populator and the scroll rect on List,
 * and the layout on Content reaches that populator through its relative path. Each timed frame
 * sets the speed anew, and the populator's count shows that rows really were filled.
 */
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IClock.h"
#include "engine/scene/Instantiate.h"
#include "game/ui/scroll/RegisterTypes.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"
#include "game/ui/scroll/SproingyScrollRect.h"

#include <benchmark/benchmark.h>

namespace vusk::game {
namespace {

constexpr int ELEMENTS = 10'000;
// A row takes 104 + 8 = 112 units, so the 1,000-unit viewport shows about nine at once; twelve
// leave a few spare.
constexpr int ROWS = 12;

/// Counts the rows it is asked to fill, as a stand-in for a screen's own filling.
class CountingPopulator final : public ScrollRectContentPopulator {
public:
    void PopulateChild(engine::Node&, int) override { ++fills; }
    int fills = 0;
};

std::shared_ptr<engine::MemoryContent> ListContent() {
    std::string list = R"(
Canvas: {}
children:
  List:
    Rect: {size: [600, 1000]}
    CountingPopulator: {}
    SproingyScrollRect: {content: Viewport/Content, viewport: Viewport, horizontal: false}
    children:
      Viewport:
        Rect: {anchor: Stretch, pivot: [0, 1]}
        RectMask: {}
        children:
          Content:
            Rect: {anchor: StretchTop, pivot: [0, 1]}
            ScrollRectContentLayout: {populator: ../.., elementSize: 104, spacing: 8, elementCount: )" +
                       std::to_string(ELEMENTS) + R"(}
            children:
)";
    // The 14 leading spaces nest each row under Content's children, which stand at 12.
    for (int row = 0; row < ROWS; ++row) {
        list += "              Row" + std::to_string(row) + ": {Rect: {}, Image: {}}\n";
    }
    const auto content = std::make_shared<engine::MemoryContent>();
    content->Add("templates/List.yaml", list);
    return content;
}

/// One frame of a list of 10,000 rows that coasts at 3,000 units a second, rows moving and filled again as it goes.
void Coast10000(benchmark::State& state) {
    engine::Engine engine(
        {std::make_shared<engine::ManualClock>(), ListContent(), std::make_shared<engine::MemoryContent>()});
    // The template names these component types, so they are registered before it is loaded.
    engine.Types().Add<CountingPopulator>();
    RegisterScrollTypes(engine.Types());
    engine::Node& canvas = engine::Instantiate(engine::LoadTemplate("List"));
    auto& scroll = *canvas.Find("List")->GetComponent<SproingyScrollRect>();
    const auto& populator = *canvas.Find("List")->GetComponent<CountingPopulator>();
    engine.RunFrame(1.0 / 30);
    engine.RunFrame(1.0 / 30);
    for ([[maybe_unused]] auto iteration : state) {
        // Position 1 is the start of the list. Going back there before the end keeps every timed
        // frame coasting.
        if (scroll.VerticalNormalizedPosition() < 0.05f) {
            scroll.SetVerticalNormalizedPosition(1);
        }
        // Set each time so that slowing down does not build up: at 30 frames a second this is
        // about 100 units a frame, a little under one row.
        scroll.SetVelocity({0, 3000});
        engine.RunFrame(1.0 / 30);
    }
    if (populator.fills == 0) {
        state.SkipWithError("no row was filled");
    }
    state.counters["fills/frame"] = benchmark::Counter(populator.fills, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Coast10000)->Name("Scroll/Coast10000")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vusk::game
