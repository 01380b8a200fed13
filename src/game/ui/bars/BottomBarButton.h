#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Canvas;
}

namespace vusk::game {

/// One section button of the bottom bar. It has a canvas of its own, so that the highlighted button can stand in
/// front of its neighbours, and may have a look of its own for that: `selectedLook` shows, and `normalLook` hides.
class BottomBarButton final : public engine::Component {
public:
    static void Describe(engine::Type<BottomBarButton>& type);

    /// In front lies two orders above the canvas's own order.
    void SetInFront(bool inFront);
    bool IsInFront() const { return m_inFront; }

    void OnCreate() override;

private:
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::Node> m_normalLook;
    engine::Ref<engine::Node> m_selectedLook;
    int m_originalSortOrder = 0;
    bool m_inFront = false;
};

} // namespace vusk::game
