#pragma once

#include "engine/canvas/Widget.h"
#include "engine/math/Vec.h"

namespace vusk::engine {
class Camera;
class Canvas;
} // namespace vusk::engine

namespace vusk::game {

/// An invisible rectangle that takes touches for its node, such as a button or a room's tap area. While enabled it is
/// listed in the HitAreaRegistry, and the HitAreaRaycaster of its canvas, which it adds when the canvas has none,
/// finds it there.
///
/// However small the rectangle is drawn, it answers over at least `minSize`, around its middle, so that a finger can
/// find it. Disable the component to make the node untouchable.
class HitArea final : public engine::Widget {
public:
    static void Describe(engine::Type<HitArea>& type);

    /// A finger's breadth, in design pixels.
    static constexpr float MIN_TOUCH = 72;

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }

    /// The nearest active and enabled canvas at or above the node. Kept until it goes; null without one.
    engine::Canvas* GetCanvas() const;

    /// The rectangle that answers, in the node's space: the node's own, grown to the minimum size.
    engine::Rect TouchRect() const;

    /// Whether the point lies in the touch rectangle and no filter or canvas group above lets it through.
    bool Accepts(engine::Vec2 screenPosition, const engine::Camera* camera) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureRaycaster() const;

    bool m_raycastTarget = true;
    engine::Vec2 m_minSize{MIN_TOUCH, MIN_TOUCH};
    mutable engine::Ref<engine::Canvas> m_canvas;
};

} // namespace vusk::game
