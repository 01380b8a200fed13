/*
 * Finds the graphics under the pointer by going through the canvas's draw order, so hits come out
 * from back to front. A candidate must be a target, contain the point, lie within this node and
 * pass PassesRaycastFilters, which climbs the parents. MakeCanvasHit then adds the figures by
 * which hits are ranked.
 */
#include "engine/canvas/GraphicRaycaster.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/Camera.h"

namespace vusk::engine {

bool PassesRaycastFilters(const Node& node, Vec2 screenPosition, const Camera* camera) {
    bool passes = true;
    bool heedsGroups = true;
    for (const Node* step = &node; step && passes; step = step->Parent()) {
        step->ForEachLiveComponent<IRaycastFilter>(
            [&](const IRaycastFilter& filter) { passes = passes && filter.AcceptsPoint(screenPosition, camera); });
        // A group that ignores its parents silences the groups above it, but filters such as masks
        // are still asked.
        if (const auto* group = heedsGroups ? step->GetLiveComponent<CanvasGroup>() : nullptr) {
            passes = passes && group->BlocksRaycasts();
            heedsGroups = !group->IgnoresParentGroups();
        }
        // Tested after the canvas's own filters and group, so those still count.
        if (const auto* canvas = step->GetComponent<Canvas>(); canvas && canvas->OverridesSorting()) {
            break;
        }
    }
    return passes;
}

RaycastHit MakeCanvasHit(Node& node, Canvas& canvas) {
    const Canvas& sorting = canvas.SortingCanvas();
    Camera* camera = canvas.EventCamera();
    return {
        .node = node,
        .camera = camera,
        .distance = camera ? sorting.GetNode().Position().z - camera->GetNode().Position().z : 0,
        .sortingLayer = sorting.GetSortingLayer(),
        .sortingOrder = sorting.SortingOrder(),
        .depth = RectTransform::Of(node).Depth(),
    };
}

void GraphicRaycaster::Raycast(Vec2 position, std::vector<RaycastHit>& hits) {
    auto* canvas = GetNode().GetLiveComponent<Canvas>();
    if (!canvas || !canvas->PixelRect().Contains(position)) {
        return;
    }
    const Camera* camera = canvas->EventCamera();
    if (!camera && canvas->Mode() == RenderMode::World) {
        return;
    }
    // The order belongs to the sorting canvas and may hold graphics outside this node, which
    // IsWithin drops.
    for (const DrawOrder::Entry& entry : canvas->SortingCanvas().Order().Entries()) {
        const Graphic* graphic = entry.graphic.Get();
        if (graphic && graphic->IsRaycastTarget() && graphic->GetRect().ContainsScreenPoint(position, camera) &&
            graphic->GetNode().IsWithin(GetNode()) && PassesRaycastFilters(graphic->GetNode(), position, camera)) {
            hits.push_back(MakeCanvasHit(graphic->GetNode(), *canvas));
        }
    }
}

} // namespace vusk::engine
