/*
 * Times how long the render system takes to turn a scene of sorted sprite groups into its draw
 * list. The scene is built once, before timing; each timed round then shifts the root node of
 * every figure and rebuilds the list, so the moves are part of the measured cost. The last list
 * supplies the counters.
 */
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/content/Type.h"
#include "engine/device/IClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

namespace vusk::engine {
namespace {

constexpr int FIGURES = 200;
constexpr int PARTS = 10;
constexpr int PAGES = 6;

Node& MakeFigure(int number, const Asset<Sprite>& sprite) {
    Node& figure = Node::Create("Figure");
    // Columns repeat after 20 figures while y keeps rising: number 23 lands at x -210, y -385, z
    // 2.
    figure.SetPosition({static_cast<float>(number % 20 * 30 - 300), static_cast<float>(number * 5 - 500),
                        static_cast<float>(number % 7)});
    figure.AddComponent<SortingGroup>().SetSortingOrder(number % 5);
    for (int part = 0; part < PARTS; ++part) {
        Node& node = Node::Create("Part", &figure);
        node.SetLocalRotation(static_cast<float>(part % 2 * 10));
        node.AddComponent<SpriteRenderer>().SetSprite(sprite);
    }
    return figure;
}

/// From the scene to the draw list: 200 figures of 10 sprites, all of them moving and in sight.
void DrawList2000(benchmark::State& state) {
    const Engine engine(
        {std::make_shared<ManualClock>(), std::make_shared<MemoryContent>(), std::make_shared<MemoryContent>()});
    Node::Create("Camera").AddComponent<Camera>().GetNode().SetPosition({0, 0, -1000});

    std::vector<Asset<Sprite>> sprites;
    for (int page = 0; page < PAGES; ++page) {
        sprites.push_back(std::make_shared<Sprite>(std::make_shared<Texture>(64, 64)));
    }
    std::vector<Node*> figures;
    for (int number = 0; number < FIGURES; ++number) {
        // Neighbours differ in texture, and figures 0, 6 and 12 share one.
        figures.push_back(&MakeFigure(number, sprites[number % PAGES]));
    }

    float step = 1;
    const DrawList* list = nullptr;
    for ([[maybe_unused]] const auto frame : state) {
        // The sign flips before use, so x goes one unit down, then back, and figures never drift
        // however many rounds run.
        step = -step;
        for (Node* figure : figures) {
            figure->SetLocalPosition(figure->LocalPosition() + Vec3{step, 0});
        }
        list = &Global<RenderSystem>().BuildDrawList();
    }
    // Four vertices make one sprite: 8000 give 2000.
    state.counters["sprites"] = static_cast<double>(list->vertices.Size()) / 4;
    state.counters["drawCalls"] = static_cast<double>(list->batches.size());
}

BENCHMARK(DrawList2000)->Name("Render/DrawList2000")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vusk::engine
