#include "game/dungeon/hitareas/HitAreaRaycaster.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"

namespace vusk::game {

void HitAreaRaycaster::Raycast(engine::Vec2 position, std::vector<engine::RaycastHit>& hits) {
    auto* own = GetNode().GetLiveComponent<engine::Canvas>();
    if (!own || !own->PixelRect().Contains(position)) {
        return;
    }
    const engine::Camera* camera = own->EventCamera();
    if (!camera && own->Mode() == engine::RenderMode::World) {
        return;
    }
    for (const engine::Ref<HitArea>& entry : HitAreaRegistry::Instance().Candidates()) {
        HitArea* area = entry.Get();
        // A nested canvas that sorts by itself has a raycaster of its own, which reports its areas.
        engine::Canvas* canvas = area ? area->GetCanvas() : nullptr;
        if (canvas && &canvas->SortingCanvas() == &own->SortingCanvas() && area->Accepts(position, camera)) {
            hits.push_back(engine::MakeCanvasHit(area->GetNode(), *canvas));
        }
    }
}

} // namespace vusk::game
