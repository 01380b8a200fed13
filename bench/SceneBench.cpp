/*
 * Times one 60 Hz frame in which 200 figures of ten limbs each, 2,000 nodes in all, play a looping
 * clip. The rig and the clip are built as YAML text and handed to the engine as in-memory content.
 */
#include "base/Format.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/device/IClock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"

#include <benchmark/benchmark.h>

namespace vusk::engine {
namespace {

constexpr int FIGURES = 200;
constexpr int SPRITES_PER_FIGURE = 10;

/// A figure whose every limb bobs and swings.
std::shared_ptr<MemoryContent> FigureContent() {
    std::string rig = "Animator: {controller: Dance}\nchildren:\n";
    std::string dance = "length: 1.3\nloop: true\nrandomStart: true\ntracks:\n";
    for (int limb = 0; limb < SPRITES_PER_FIGURE; ++limb) {
        // One key serves both texts, because a track is matched to its node by name: Limb3 in the
        // clip moves Limb3 in the rig.
        const std::string name = Format("  Limb{0}: ", limb);
        rig += name + "{SpriteRenderer: {}}\n";
        dance += name + "{position.y+: [0, 6, 0], rotation+: [-10, 25, 5, -10]}\n";
    }
    const auto content = std::make_shared<MemoryContent>();
    content->Add("templates/Figure.yaml", rig);
    content->Add("animations/Dance.yaml", dance);
    return content;
}

void Animate2000(benchmark::State& state) {
    Engine engine({std::make_shared<ManualClock>(), FigureContent(), std::make_shared<MemoryContent>()});
    const Node* limb = nullptr;
    for (int figure = 0; figure < FIGURES; ++figure) {
        limb = &Instantiate(LoadTemplate("Figure")).Child(0);
    }
    engine.RunFrame(1.0 / 60);
    // If the limb has not moved, the loop would time idle nodes. After SkipWithError it runs no
    // iterations.
    if (limb->LocalPosition().y == 0) {
        state.SkipWithError("nothing moves");
    }
    for ([[maybe_unused]] auto iteration : state) {
        engine.RunFrame(1.0 / 60);
    }
}
BENCHMARK(Animate2000)->Name("Scene/Animate2000")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vusk::engine
