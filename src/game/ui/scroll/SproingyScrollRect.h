#pragma once

#include "base/Event.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/input/PointerEvent.h"

namespace vusk::engine {
class Scrollbar;
}

namespace vusk::game {

/// What happens when the content reaches an edge of the window: nothing, a rubber band that springs back, or a wall.
VUSK_ENUM(MovementType, Unrestricted, Elastic, Clamped);

/// When a scroll bar shows. A Permanent bar is never switched; the others show only while their axis has something to
/// scroll, and the last one also gives the room of a hidden bar to the viewport.
VUSK_ENUM(ScrollbarVisibility, Permanent, AutoHide, AutoHideAndExpandViewport);

/// A window (the viewport) onto a larger content rectangle that the player drags and wheels about.
///
/// The content follows the finger by `dragSensitivity`, stretches like a rubber band past an edge, springs back when
/// let go and coasts with a speed that decays. In every frame in which the content or the window moved or changed
/// size, OnValueChanged hears the normalised position. It does not snap or page: a screen that wants that drives the
/// normalised position itself. The content is a child of the viewport, which is this node or a child of it; the
/// scroll bars, when there are any, are children of this node too.
///
/// Nothing is reported on failure: without content it ignores the pointer and does no work, and a pointer position
/// that cannot be brought into the window's plane is ignored.
class SproingyScrollRect : public engine::Widget,
                           public engine::IDragHandler,
                           public engine::IWheelHandler,
                           public engine::ILayoutObserver,
                           public engine::ILayoutElement,
                           public engine::ILayoutGroup {
public:
    static void Describe(engine::Type<SproingyScrollRect>& type);

    engine::RectTransform* Content() const { return m_content.Get(); }
    void SetContent(engine::RectTransform* content) { m_content = content; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool allowed) { m_horizontal = allowed; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool allowed) { m_vertical = allowed; }
    game::MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(game::MovementType type) { m_movementType = type; }
    /// Seconds that the spring back takes, roughly.
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    /// How far the content gives when pulled past an edge: 0 not at all, 1 up to one window's length.
    float Sproinginess() const { return m_sproinginess; }
    void SetSproinginess(float factor) { m_sproinginess = factor; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool coasts) { m_inertia = coasts; }
    /// The share of the coasting speed that is left after one second.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    /// Canvas units for one notch of the wheel.
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float units) { m_scrollSensitivity = units; }
    float DragSensitivity() const { return m_dragSensitivity; }
    void SetDragSensitivity(float factor) { m_dragSensitivity = factor; }

    /// The visible window; none means this node's own rectangle.
    engine::RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(engine::RectTransform* viewport);
    engine::RectTransform& ViewRect();

    engine::Scrollbar* HorizontalScrollbar() const { return m_horizontalScrollbar.Get(); }
    engine::Scrollbar* VerticalScrollbar() const { return m_verticalScrollbar.Get(); }
    void SetHorizontalScrollbar(engine::Scrollbar* bar);
    void SetVerticalScrollbar(engine::Scrollbar* bar);
    ScrollbarVisibility HorizontalScrollbarVisibility() const { return m_horizontalScrollbarVisibility; }
    ScrollbarVisibility VerticalScrollbarVisibility() const { return m_verticalScrollbarVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility);
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility);
    float HorizontalScrollbarSpacing() const { return m_horizontalScrollbarSpacing; }
    float VerticalScrollbarSpacing() const { return m_verticalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float spacing);
    void SetVerticalScrollbarSpacing(float spacing);

    /// Switches the player's dragging and wheeling off. A spring back or a coast that runs goes on.
    bool CanScroll() const { return m_canScroll; }
    void SetCanScroll(bool canScroll) { m_canScroll = canScroll; }

    /// What it asks of a layout group for its width; nothing else does it ask for.
    float FlexibleWidth() const { return m_flexibleWidth; }
    void SetFlexibleWidth(float weight) { m_flexibleWidth = weight; }

    /// Units per second.
    engine::Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(engine::Vec2 velocity) { m_velocity = velocity; }
    bool Dragging() const { return m_dragging; }
    virtual void StopMovement() { m_velocity = {}; }

    /// 0 puts the content's left (bottom) edge at the window's, 1 its right (top) edge. Values beyond these place the
    /// content past its edge, from where it springs back like after an over-drag. Listeners hear of a new position in
    /// the next frame.
    engine::Vec2 NormalizedPosition();
    void SetNormalizedPosition(engine::Vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition(engine::HORIZONTAL); }
    float VerticalNormalizedPosition() { return NormalizedPosition(engine::VERTICAL); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, engine::HORIZONTAL); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, engine::VERTICAL); }
    void SetNormalizedPosition(float value, int axis);

    /// Moves the content, on the axes that may move.
    virtual void SetContentAnchoredPosition(engine::Vec2 position);

    /// Enabled, awake and with content.
    bool IsActive() const;

    /// Whether the content is longer than the window on that axis, by more than a rounding error.
    bool HScrollingNeeded() const;
    bool VScrollingNeeded() const;

    /// With the normalised position, in each frame in which something moved.
    Event<engine::Vec2> OnValueChanged;

    void OnPotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnWheel(const engine::PointerEvent& event) override;

    void BeforeLayout() override;
    void AfterLayout() override;
    engine::LayoutSize Measure(int axis) override;
    int LayoutPriority() const override { return -1; }
    void PlaceChildren(int axis) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnRectResized() override { SetDirty(); }

protected:
    /// The content's rectangle in the window's space, and the window itself.
    struct Box {
        engine::Vec2 centre;
        engine::Vec2 size;

        engine::Vec2 Min() const { return centre - size / 2; }
        engine::Vec2 Max() const { return centre + size / 2; }
        bool IsNear(const Box& other) const;
    };

    void EnsureLayoutHasRebuilt();
    void UpdateBounds();
    Box GetBounds();
    /// What would bring the content, moved by `delta`, back within the window.
    engine::Vec2 CalculateOffset(engine::Vec2 delta) const;
    float RubberDelta(float overStretching, float viewSize) const;
    void UpdatePrevData();

    void SetDirty();
    void SetDirtyCaching();
    void UpdateCachedData();
    void UpdateScrollbars(engine::Vec2 offset);
    void UpdateScrollbarVisibility();
    void UpdateScrollbarLayout();

private:
    float NormalizedPosition(int axis);
    void UpdateContentBounds();
    void PlaceViewport();
    void HorizontalScrollbarMoved(float value);
    void VerticalScrollbarMoved(float value);
    void FollowScrollbarValue(float value, int axis);
    void FollowScrollbar(engine::Scrollbar* bar, void (SproingyScrollRect::*listener)(float), bool follow);
    static void UpdateOneScrollbarVisibility(engine::Scrollbar* bar, ScrollbarVisibility visibility, bool needed);

    engine::Ref<engine::RectTransform> m_content;
    bool m_horizontal = true;
    bool m_vertical = true;
    game::MovementType m_movementType = game::MovementType::Elastic;
    float m_elasticity = 0.1f;
    float m_sproinginess = 1;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;
    float m_dragSensitivity = 1;
    engine::Ref<engine::RectTransform> m_viewport;
    engine::Ref<engine::Scrollbar> m_horizontalScrollbar;
    engine::Ref<engine::Scrollbar> m_verticalScrollbar;
    ScrollbarVisibility m_horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_horizontalScrollbarSpacing = 0;
    float m_verticalScrollbarSpacing = 0;
    bool m_canScroll = true;
    float m_flexibleWidth = -1;

    engine::Vec2 m_pointerStartLocalCursor;
    engine::Vec2 m_contentStartPosition;
    engine::Ref<engine::RectTransform> m_viewRect;
    Box m_contentBounds;
    Box m_viewBounds;
    engine::Vec2 m_velocity;
    bool m_dragging = false;
    engine::Vec2 m_prevPosition;
    Box m_prevContentBounds;
    Box m_prevViewBounds;
    bool m_hasRebuiltLayout = false;
    engine::Vec2 m_shownOnBar{-1, -1}; ///< The normalised position last given to each bar.

    // Refreshed before each layout for which this asked.
    engine::Ref<engine::RectTransform> m_horizontalScrollbarRect;
    engine::Ref<engine::RectTransform> m_verticalScrollbarRect;
    bool m_hSliderExpand = false;
    bool m_vSliderExpand = false;
    float m_hSliderHeight = 0;
    float m_vSliderWidth = 0;
};

} // namespace vusk::game
