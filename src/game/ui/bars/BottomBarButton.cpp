/*
 * Swaps a button's two looks and raises or lowers its canvas when the bar highlights it.
 */
#include "game/ui/bars/BottomBarButton.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void BottomBarButton::Describe(engine::Type<BottomBarButton>& type) {
    type.Field("canvas", &BottomBarButton::m_canvas)
        .Field("normalLook", &BottomBarButton::m_normalLook)
        .Field("selectedLook", &BottomBarButton::m_selectedLook);
}

// The canvas's own order is read here, so SetInFront must come later; before it, the base would be
// 0.
void BottomBarButton::OnCreate() {
    if (!m_canvas) {
        m_canvas = GetComponent<engine::Canvas>();
    }
    if (const auto* canvas = m_canvas.Get()) {
        m_originalSortOrder = canvas->SortingOrder();
    }
}

void BottomBarButton::SetInFront(bool inFront) {
    m_inFront = inFront;
    UIExtensions::SetVisible(m_selectedLook, inFront);
    UIExtensions::SetVisible(m_normalLook, !inFront);
    if (auto* canvas = m_canvas.Get()) {
        // Counting from the stored order keeps repeated calls from adding up: 5 becomes 7, stays
        // 7, and returns to 5.
        canvas->SetSortingOrder(m_originalSortOrder + (inFront ? 2 : 0));
    }
}

} // namespace vusk::game
