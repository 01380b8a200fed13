/*
 * Tests the pointer against the mask's rectangle and has the canvas's order gathered again when
 * the mask comes or goes.
 */
#include "engine/canvas/RectMask.h"

#include "engine/canvas/Canvas.h"

namespace vusk::engine {

bool RectMask::AcceptsPoint(Vec2 screenPosition, const Camera* camera) const {
    return GetRect().ContainsScreenPoint(screenPosition, camera);
}

void RectMask::OnEnable() {
    Widget::OnEnable();
    Canvas::InvalidateOrder(GetNode());
}

void RectMask::OnDisable() {
    Canvas::InvalidateOrder(GetNode());
}

} // namespace vusk::engine
