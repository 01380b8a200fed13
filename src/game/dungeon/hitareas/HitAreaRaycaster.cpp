/*
 * Finds the hit areas under the pointer for one canvas and adds a hit for each one that accepts
 * the point. The canvas is tested first; then the candidates that the registry has placed are
 * narrowed to those this canvas sorts.
 */
#include "game/dungeon/hitareas/HitAreaRaycaster.h"

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/input/EventSystem.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"

namespace vusk::game {

void HitAreaRaycaster::Raycast(engine::Vec2 position, std::vector<engine::RaycastHit>& hits) {
    auto* own = GetNode().GetLiveComponent<engine::Canvas>();
    if (!own || !own->PixelRect().Contains(position)) {
        return;
    }
    const engine::Camera* camera = own->EventCamera();
    // Without a camera a screen point cannot be placed on a canvas that stands in the world; the
    // other modes go on with a null camera.
    if (!camera && own->Mode() == engine::RenderMode::World) {
        return;
    }
    // A nested canvas that sorts by itself has a raycaster of its own, which reports its areas.
    const engine::Canvas* sorting = &own->SortingCanvas();
    const std::uint64_t pass = engine::Global<engine::EventSystem>().RaycastPass();
    for (const HitAreaRegistry::Placed& placed : HitAreaRegistry::Instance().PlacedCandidates(pass)) {
        // The cheap comparison comes first, so Accepts runs only for this canvas's areas.
        if (placed.sorting == sorting && placed.area->Accepts(position, camera)) {
            hits.push_back(engine::MakeCanvasHit(placed.area->GetNode(), *placed.canvas));
        }
    }
}

} // namespace vusk::game
