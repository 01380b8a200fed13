/*
 * Makes an area of the interface tappable without drawing anything itself. Enabling it registers
 * the area and sees that its sorting canvas has a raycaster; Accepts then tells whether a screen
 * position hits it.
 */
#include "game/dungeon/hitareas/HitArea.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/content/Type.h"
#include "game/dungeon/hitareas/HitAreaRaycaster.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"

#include <algorithm>

namespace vusk::game {

void HitArea::Describe(engine::Type<HitArea>& type) {
    type.Field("raycastTarget", &HitArea::m_raycastTarget).Field("minSize", &HitArea::m_minSize);
}

engine::Canvas* HitArea::GetCanvas() const {
    // The canvas found is cached and looked up again, from this node upwards, only when it is gone
    // or inactive.
    if (!m_canvas || !m_canvas->IsActiveAndEnabled()) {
        for (const engine::Node* step = &GetNode(); step; step = step->Parent()) {
            if (auto* canvas = step->GetLiveComponent<engine::Canvas>()) {
                m_canvas = canvas;
                break;
            }
        }
    }
    return m_canvas.Get();
}

// Grows a small area evenly about its centre. A 20 by 60 rectangle at the origin with a minimum of
// 44 by 44 becomes (-12, 0) to (32, 60): the width grows, the height is already enough.
engine::Rect HitArea::TouchRect() const {
    engine::Rect rect = GetRect().LocalRect();
    const engine::Vec2 centre = (rect.min + rect.max) * 0.5f;
    const engine::Vec2 half{std::max(rect.Size().x, m_minSize.x) * 0.5f, std::max(rect.Size().y, m_minSize.y) * 0.5f};
    return {centre - half, centre + half};
}

bool HitArea::Accepts(engine::Vec2 screenPosition, const engine::Camera* camera) const {
    if (!IsActiveAndEnabled() || !m_raycastTarget) {
        return false;
    }
    const std::optional<engine::Vec2> local = GetRect().ScreenToLocal(screenPosition, camera);
    // A position that cannot be mapped into the rectangle is a miss.
    return local && TouchRect().Contains(*local) && engine::PassesRaycastFilters(GetNode(), screenPosition, camera);
}

void HitArea::OnEnable() {
    Widget::OnEnable();
    // Forgets the cached canvas, since the node may have been moved under another one while
    // disabled.
    m_canvas = nullptr;
    HitAreaRegistry::Instance().Register(*this);
    EnsureRaycaster();
}

void HitArea::OnDisable() {
    // The raycaster stays, as other areas on the same canvas may share it.
    HitAreaRegistry::Instance().Deregister(*this);
}

void HitArea::EnsureRaycaster() const {
    engine::Canvas* canvas = GetCanvas();
    if (!canvas) {
        return;
    }
    engine::Node& sorting = canvas->SortingCanvas().GetNode();
    if (!sorting.GetComponent<HitAreaRaycaster>()) {
        sorting.AddComponent<HitAreaRaycaster>();
    }
}

} // namespace vusk::game
