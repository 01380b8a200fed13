/*
 * Scrolls a content rectangle inside a viewport by drag, wheel, scroll bar or normalised position,
 * with inertia and a spring at the edges. Input moves the content directly, and OnLateUpdate
 * carries it on by its velocity, then updates the bars and raises OnValueChanged if something
 * changed. Measuring rests on m_viewBounds and m_contentBounds, two boxes in the viewport's space
 * that must be fresh before an offset or a normalised position is worked out. During a layout
 * BeforeLayout caches the bars' data, PlaceChildren fits the viewport and the bars, and
 * AfterLayout records the result.
 */
#include "game/ui/scroll/SproingyScrollRect.h"

#include "engine/Time.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/widgets/Scrollbar.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"

namespace vusk::game {

using namespace engine;

namespace {

/// The square of the distance below which two positions, speeds or boxes count as the same.
constexpr float SAME = 1e-10f;

// SAME bounds the squared distance, so the two must lie within 0.00001 of each other.
bool IsNear(Vec2 a, Vec2 b) {
    const Vec2 difference = a - b;
    return difference.x * difference.x + difference.y * difference.y < SAME;
}

/// One step of a critically damped spring from `current` towards `target`. It never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float step) {
    // A smooth time of 0 would otherwise divide by zero in the next line.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * step;
    // A cheap approximation of exp(-x). With a smooth time of 0.1 and a step of 0.02, omega is 20,
    // x is 0.4 and decay about 0.67. From 100 towards 0, starting at rest, pull is 40 and the
    // result 140 * 0.67, about 94.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * step;
    speed = (speed - omega * pull) * decay;
    const float result = target + (change + pull) * decay;
    // Equal answers mean that the step reached or crossed the target, whichever side it came from.
    // The speed is dropped so that the value does not swing on.
    if ((target - current > 0) == (result > target)) {
        speed = 0;
        return target;
    }
    return result;
}

float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

} // namespace

void SproingyScrollRect::Describe(Type<SproingyScrollRect>& type) {
    type.Field("content", &SproingyScrollRect::m_content)
        .Field("horizontal", &SproingyScrollRect::m_horizontal)
        .Field("vertical", &SproingyScrollRect::m_vertical)
        .Field("movementType", &SproingyScrollRect::m_movementType)
        .Field("elasticity", &SproingyScrollRect::m_elasticity)
        .Field("sproinginess", &SproingyScrollRect::m_sproinginess)
        .Field("inertia", &SproingyScrollRect::m_inertia)
        .Field("decelerationRate", &SproingyScrollRect::m_decelerationRate)
        .Field("scrollSensitivity", &SproingyScrollRect::m_scrollSensitivity)
        .Field("dragSensitivity", &SproingyScrollRect::m_dragSensitivity)
        .Field("viewport", &SproingyScrollRect::m_viewport)
        .Field("horizontalScrollbar", &SproingyScrollRect::m_horizontalScrollbar)
        .Field("verticalScrollbar", &SproingyScrollRect::m_verticalScrollbar)
        .Field("horizontalScrollbarVisibility", &SproingyScrollRect::m_horizontalScrollbarVisibility)
        .Field("verticalScrollbarVisibility", &SproingyScrollRect::m_verticalScrollbarVisibility)
        .Field("horizontalScrollbarSpacing", &SproingyScrollRect::m_horizontalScrollbarSpacing)
        .Field("verticalScrollbarSpacing", &SproingyScrollRect::m_verticalScrollbarSpacing)
        .Action("SetHorizontalNormalizedPosition", &SproingyScrollRect::SetHorizontalNormalizedPosition)
        .Action("SetVerticalNormalizedPosition", &SproingyScrollRect::SetVerticalNormalizedPosition)
        .Action("StopMovement", &SproingyScrollRect::StopMovement);
}

// Settings that bear on layout.

void SproingyScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport = viewport;
    SetDirtyCaching();
}

RectTransform& SproingyScrollRect::ViewRect() {
    // Without a viewport this node's own rectangle is the window.
    if (!m_viewRect) {
        m_viewRect = m_viewport ? m_viewport.Get() : &GetRect();
    }
    return *m_viewRect;
}

void SproingyScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // The old bar must be let go before the reference changes, or it would go on moving this
    // content. The new one is followed only while this is enabled; otherwise OnEnable does it.
    FollowScrollbar(m_horizontalScrollbar.Get(), &SproingyScrollRect::HorizontalScrollbarMoved, false);
    m_horizontalScrollbar = bar;
    FollowScrollbar(bar, &SproingyScrollRect::HorizontalScrollbarMoved, IsActiveAndEnabled());
    SetDirtyCaching();
}

void SproingyScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    FollowScrollbar(m_verticalScrollbar.Get(), &SproingyScrollRect::VerticalScrollbarMoved, false);
    m_verticalScrollbar = bar;
    FollowScrollbar(bar, &SproingyScrollRect::VerticalScrollbarMoved, IsActiveAndEnabled());
    SetDirtyCaching();
}

void SproingyScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
    // UpdateCachedData turns this setting into the expand flags, so it takes effect with a layout.
    m_horizontalScrollbarVisibility = visibility;
    SetDirtyCaching();
}

void SproingyScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) {
    m_verticalScrollbarVisibility = visibility;
    SetDirtyCaching();
}

void SproingyScrollRect::SetHorizontalScrollbarSpacing(float spacing) {
    m_horizontalScrollbarSpacing = spacing;
    SetDirty();
}

void SproingyScrollRect::SetVerticalScrollbarSpacing(float spacing) {
    m_verticalScrollbarSpacing = spacing;
    SetDirty();
}

bool SproingyScrollRect::IsActive() const {
    // SetDirty, dragging and the wheel test this, so they do nothing without a content.
    return IsActiveAndEnabled() && m_content;
}

// The normalised position.

Vec2 SproingyScrollRect::NormalizedPosition() {
    return {NormalizedPosition(HORIZONTAL), NormalizedPosition(VERTICAL)};
}

void SproingyScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(position.x, HORIZONTAL);
    SetNormalizedPosition(position.y, VERTICAL);
}

// At 0 the left or lower edges meet, at 1 the right or upper ones. With a window from -500 to 0
// and a content from -1700 to 300, hidden is 1500 and the result 1200 / 1500 = 0.8. A content
// pulled past its edge gives values outside 0 to 1.
float SproingyScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = m_contentBounds.size[axis] - m_viewBounds.size[axis];
    if (hidden <= 0) {
        // With nothing hidden there is no distance to divide by, so the answer is one of the two
        // ends.
        return m_viewBounds.Min()[axis] > m_contentBounds.Min()[axis] ? 1.0f : 0.0f;
    }
    return (m_viewBounds.Min()[axis] - m_contentBounds.Min()[axis]) / hidden;
}

void SproingyScrollRect::SetNormalizedPosition(float value, int axis) {
    // A layout that has yet to run could change the sizes used below, so it comes first.
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    if (!m_content) {
        return;
    }
    const float hidden = m_contentBounds.size[axis] - m_viewBounds.size[axis];
    // The inverse of the getter: with a window from -500 to 0, a content of 2000 and a value of
    // 0.5, the content's lower edge belongs at -500 - 0.5 * 1500 = -1250. The value is not
    // clamped.
    const float wantedMin = m_viewBounds.Min()[axis] - value * hidden;
    Vec2 local = m_content->GetNode().LocalPosition().XY();
    const float moved = local[axis] + wantedMin - m_contentBounds.Min()[axis];
    if (std::abs(local[axis] - moved) > 0.01f) {
        local[axis] = moved;
        m_content->SetLocalPosition(local);
        // A coast still under way would carry the content off the position just set.
        m_velocity[axis] = 0;
        UpdateBounds();
    }
}

void SproingyScrollRect::SetContentAnchoredPosition(Vec2 position) {
    // Callers make sure that there is a content. An axis that does not scroll keeps its current
    // position, whatever was worked out for it.
    const Vec2 current = m_content->AnchoredPosition();
    if (!m_horizontal) {
        position.x = current.x;
    }
    if (!m_vertical) {
        position.y = current.y;
    }
    if (!IsNear(position, current)) {
        m_content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// The pointer.

void SproingyScrollRect::OnPotentialDrag(const PointerEvent&) {
    m_velocity = {};
}

void SproingyScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!IsActive() || !m_canScroll) {
        return;
    }
    UpdateBounds();
    // OnDrag works from this start point and the start position, not from the previous event, so
    // rounding and rubber stretch do not add up during a long drag.
    m_pointerStartLocalCursor = ViewRect().ScreenToLocal(event.position, event.pressHit.camera.Get()).value_or(Vec2{});
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void SproingyScrollRect::OnDrag(const PointerEvent& event) {
    if (!IsActive() || !m_canScroll) {
        return;
    }
    const std::optional<Vec2> cursor = ViewRect().ScreenToLocal(event.position, event.pressHit.camera.Get());
    if (!cursor) {
        return;
    }
    UpdateBounds();
    Vec2 position = m_contentStartPosition + (*cursor - m_pointerStartLocalCursor) * m_dragSensitivity;
    // CalculateOffset measures from the current bounds, so it takes the difference to the present
    // position, not the position itself.
    const Vec2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    // This puts an overshooting content exactly on its edge. An elastic rect then gives back a
    // softened part of the overshoot.
    position += offset;
    if (m_movementType == game::MovementType::Elastic) {
        for (int axis : {HORIZONTAL, VERTICAL}) {
            if (offset[axis] != 0) {
                position[axis] -= RubberDelta(offset[axis], m_viewBounds.size[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void SproingyScrollRect::OnEndDrag(const PointerEvent&) {
    // The velocity gathered in OnLateUpdate is kept, and becomes the coast after release.
    m_dragging = false;
}

void SproingyScrollRect::OnWheel(const PointerEvent& event) {
    if (!IsActive() || !m_canScroll) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // A positive wheel y moves the content down, hence the sign.
    Vec2 delta{event.wheel.x, -event.wheel.y};
    // When only one axis scrolls, the stronger direction of the wheel drives it: a wheel of (3, 1)
    // on a vertical rect becomes a delta of (0, 3).
    if (m_vertical && !m_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    const Vec2 start = m_content->AnchoredPosition();
    Vec2 position = start + delta * m_scrollSensitivity;
    // Only a clamped rect is held at the edge here. An elastic one may run past it, and
    // OnLateUpdate springs it back.
    if (m_movementType == game::MovementType::Clamped) {
        position += CalculateOffset(position - start);
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Each frame.

void SproingyScrollRect::OnLateUpdate() {
    if (!m_content) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateScrollbarVisibility();
    UpdateBounds();
    const float step = Time::UnscaledDelta();
    Vec2 offset = CalculateOffset({});

    // While dragged, the content follows the pointer alone. At rest within its edges it needs no
    // work.
    if (!m_dragging && (!IsNear(offset, {}) || !IsNear(m_velocity, {}))) {
        const Vec2 start = m_content->AnchoredPosition();
        Vec2 position = start;
        for (int axis : {HORIZONTAL, VERTICAL}) {
            // The spring uses the same m_velocity as the coast, so a content that coasts over the
            // edge takes its speed into the spring.
            if (m_movementType == game::MovementType::Elastic && offset[axis] != 0) {
                position[axis] =
                    SmoothDamp(start[axis], start[axis] + offset[axis], m_velocity[axis], m_elasticity, step);
            } else if (m_inertia) {
                // The rate is the share of the speed left after one second, and the power makes
                // that independent of the frame length: at 0.25, half a second takes 1000 to 500.
                // Below 1 unit per second the coast ends.
                m_velocity[axis] *= std::pow(m_decelerationRate, step);
                if (std::abs(m_velocity[axis]) < 1) {
                    m_velocity[axis] = 0;
                }
                position[axis] += m_velocity[axis] * step;
            } else {
                m_velocity[axis] = 0;
            }
        }
        if (!IsNear(m_velocity, {})) {
            if (m_movementType == game::MovementType::Clamped) {
                // Worked out anew for the position after this step; the bars below get this offset
                // too.
                offset = CalculateOffset(position - start);
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
    }

    if (m_dragging && m_inertia && step > 0) {
        // Gathers the speed for the coast, eased over several frames: a step of 0.02 takes over 20
        // percent of the difference. Holding the pointer still measures 0, so the speed fades
        // before release. The test for a positive step guards the division.
        const Vec2 measured = (m_content->AnchoredPosition() - m_prevPosition) / step;
        m_velocity += (measured - m_velocity) * std::min(1.0f, 10 * step);
    }

    // UpdatePrevData must come last, as it overwrites the values compared here and used for the
    // measured speed above.
    if (!m_viewBounds.IsNear(m_prevViewBounds) || !m_contentBounds.IsNear(m_prevContentBounds) ||
        !IsNear(m_content->AnchoredPosition(), m_prevPosition)) {
        UpdateScrollbars(offset);
        OnValueChanged.Raise(NormalizedPosition());
        UpdatePrevData();
    }
}

void SproingyScrollRect::OnEnable() {
    Widget::OnEnable();
    FollowScrollbar(m_horizontalScrollbar.Get(), &SproingyScrollRect::HorizontalScrollbarMoved, true);
    FollowScrollbar(m_verticalScrollbar.Get(), &SproingyScrollRect::VerticalScrollbarMoved, true);
    Global<CanvasSystem>().Observe(*this);
}

void SproingyScrollRect::OnDisable() {
    Global<CanvasSystem>().Forget(*this);
    FollowScrollbar(m_horizontalScrollbar.Get(), &SproingyScrollRect::HorizontalScrollbarMoved, false);
    FollowScrollbar(m_verticalScrollbar.Get(), &SproingyScrollRect::VerticalScrollbarMoved, false);
    // Makes the next use after enabling wait for a fresh layout, and keeps an old coast from going
    // on.
    m_hasRebuiltLayout = false;
    m_velocity = {};
    MarkLayoutDirty(GetNode());
}

// Boxes.

bool SproingyScrollRect::Box::IsNear(const Box& other) const {
    // The qualifier is needed because the member IsNear hides the free function inside Box.
    return game::IsNear(centre, other.centre) && game::IsNear(size, other.size);
}

void SproingyScrollRect::EnsureLayoutHasRebuilt() {
    // AfterLayout sets the flag, so this forces an update only until the first layout is done. The
    // test of IsUpdating keeps a call made during an update from starting another inside it.
    if (!m_hasRebuiltLayout && !Global<CanvasSystem>().IsUpdating()) {
        Global<CanvasSystem>().Update();
    }
}

void SproingyScrollRect::UpdateBounds() {
    const Rect view = ViewRect().LocalRect();
    m_viewBounds = {view.Centre(), view.Size()};
    m_contentBounds = GetBounds();
    if (!m_content) {
        return;
    }
    // A content smaller than the window counts as window-sized, grown away from its pivot.
    const Vec2 pivot = m_content->Pivot();
    for (int axis : {HORIZONTAL, VERTICAL}) {
        const float excess = m_viewBounds.size[axis] - m_contentBounds.size[axis];
        if (excess > 0) {
            // Shifts the centre so that the pivot stays in place. A content from -200 to 0 with
            // pivot 1 in a window of 500 has an excess of 300; its centre goes from -100 to -250,
            // and it now spans -500 to 0.
            m_contentBounds.centre[axis] -= excess * (pivot[axis] - 0.5f);
            m_contentBounds.size[axis] = m_viewBounds.size[axis];
        }
    }
}

SproingyScrollRect::Box SproingyScrollRect::GetBounds() {
    if (!m_content) {
        return {};
    }
    // Goes through world space into the viewport's space, so that a content with its own scale is
    // compared in the window's units.
    const Transform toView = ViewRect().GetNode().World().Inverse() * m_content->GetNode().World();
    const Rect bounds = toView.Bounds(m_content->LocalRect());
    return {bounds.Centre(), bounds.Size()};
}

// Returns the correction that, added to delta, closes a gap between content and window. With a
// window from 0 to 400, a content from 0 to 1000 and a delta of 50, the left gap of 50 gives -50.
// It reads the stored bounds, so they must be refreshed first.
Vec2 SproingyScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movementType == game::MovementType::Unrestricted) {
        return offset;
    }
    const Vec2 min = m_contentBounds.Min() + delta;
    const Vec2 max = m_contentBounds.Max() + delta;
    const Vec2 viewMin = m_viewBounds.Min();
    const Vec2 viewMax = m_viewBounds.Max();
    if (m_horizontal) {
        // The left edge is tested first, so a gap on both sides is settled in its favour.
        if (min.x > viewMin.x) {
            offset.x = viewMin.x - min.x;
        } else if (max.x < viewMax.x) {
            offset.x = viewMax.x - max.x;
        }
    }
    // The top edge first, so that a list shorter than its window stays at the top.
    if (m_vertical) {
        if (max.y < viewMax.y) {
            offset.y = viewMax.y - max.y;
        } else if (min.y > viewMin.y) {
            offset.y = viewMin.y - min.y;
        }
    }
    return offset;
}

// Grows ever more slowly and stays below viewSize times m_sproinginess. An overshoot of 100 in a
// window of 500 gives (1 - 1 / 1.11) * 500, about 49.5, at a sproinginess of 1.
float SproingyScrollRect::RubberDelta(float overStretching, float viewSize) const {
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretching) *
           m_sproinginess;
}

void SproingyScrollRect::UpdatePrevData() {
    m_prevPosition = m_content ? m_content->AnchoredPosition() : Vec2{};
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
}

// Layout.

void SproingyScrollRect::BeforeLayout() {
    UpdateCachedData();
}

void SproingyScrollRect::AfterLayout() {
    UpdateBounds();
    UpdateScrollbars({});
    // Records what the layout changed, so that OnLateUpdate does not take it for a scroll.
    UpdatePrevData();
    m_hasRebuiltLayout = true;
}

LayoutSize SproingyScrollRect::Measure(int axis) {
    // The content's size plays no part here, or a long content would stretch its own window.
    return {-1, -1, axis == HORIZONTAL ? m_flexibleWidth : -1};
}

// The horizontal pass fits the viewport on both axes. The vertical pass relies on the bounds
// measured there when it fits the bars, so the order matters.
void SproingyScrollRect::PlaceChildren(int axis) {
    if (axis == HORIZONTAL) {
        PlaceViewport();
    } else {
        UpdateScrollbarLayout();
        UpdateContentBounds();
    }
}

void SproingyScrollRect::PlaceViewport() {
    if (m_hSliderExpand || m_vSliderExpand) {
        RectTransform& view = ViewRect();
        // Starts from the full area, so that each bar is judged by present need and not by the
        // last layout's result.
        view.SetAnchors({0, 0}, {1, 1});
        view.SetSizeDelta({});
        view.SetAnchoredPosition({});
        if (m_content) {
            RebuildLayout(m_content->GetNode());
        }
        UpdateContentBounds();
    }
    if (m_vSliderExpand && VScrollingNeeded()) {
        // With stretched anchors a negative size delta is the amount cut off. The content is laid
        // out again, as a narrower window may change its height.
        ViewRect().SetSizeDelta({-(m_vSliderWidth + m_verticalScrollbarSpacing), ViewRect().SizeDelta().y});
        if (m_content) {
            RebuildLayout(m_content->GetNode());
        }
        UpdateContentBounds();
    }
    if (m_hSliderExpand && HScrollingNeeded()) {
        ViewRect().SetSizeDelta({ViewRect().SizeDelta().x, -(m_hSliderHeight + m_horizontalScrollbarSpacing)});
        UpdateContentBounds();
    }
    // The vertical bar may be needed only because the horizontal one took height.
    if (m_vSliderExpand && VScrollingNeeded() && ViewRect().SizeDelta().x == 0 && ViewRect().SizeDelta().y < 0) {
        ViewRect().SetSizeDelta({-(m_vSliderWidth + m_verticalScrollbarSpacing), ViewRect().SizeDelta().y});
    }
}

// Unlike UpdateBounds, this keeps a content smaller than the window at its true size.
void SproingyScrollRect::UpdateContentBounds() {
    const Rect view = ViewRect().LocalRect();
    m_viewBounds = {view.Centre(), view.Size()};
    m_contentBounds = GetBounds();
}

void SproingyScrollRect::SetDirty() {
    if (IsActive()) {
        MarkLayoutDirty(GetNode());
    }
}

void SproingyScrollRect::SetDirtyCaching() {
    if (IsActive()) {
        Global<CanvasSystem>().Observe(*this);
        MarkLayoutDirty(GetNode());
    }
}

void SproingyScrollRect::UpdateCachedData() {
    m_horizontalScrollbarRect = m_horizontalScrollbar ? &m_horizontalScrollbar->GetRect() : nullptr;
    m_verticalScrollbarRect = m_verticalScrollbar ? &m_verticalScrollbar->GetRect() : nullptr;

    // The viewport is resized only when it and the bars all hang from this node.
    const RectTransform* self = &GetRect();
    const auto hangsHere = [self](const Ref<RectTransform>& rect) { return !rect || rect->Parent() == self; };
    const bool allChildren =
        ViewRect().Parent() == self && hangsHere(m_horizontalScrollbarRect) && hangsHere(m_verticalScrollbarRect);
    // A missing bar passes hangsHere, so each flag also asks for its own bar.
    m_hSliderExpand = allChildren && m_horizontalScrollbarRect &&
                      m_horizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_vSliderExpand = allChildren && m_verticalScrollbarRect &&
                      m_verticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_hSliderHeight = m_horizontalScrollbarRect ? m_horizontalScrollbarRect->Size().y : 0;
    m_vSliderWidth = m_verticalScrollbarRect ? m_verticalScrollbarRect->Size().x : 0;
}

bool SproingyScrollRect::HScrollingNeeded() const {
    // The margin of 0.01 keeps rounding from calling for a bar when the content just fits.
    return m_contentBounds.size.x > m_viewBounds.size.x + 0.01f;
}

bool SproingyScrollRect::VScrollingNeeded() const {
    return m_contentBounds.size.y > m_viewBounds.size.y + 0.01f;
}

// Scroll bars.

void SproingyScrollRect::UpdateScrollbars(Vec2 offset) {
    if (Scrollbar* bar = m_horizontalScrollbar.Get()) {
        const float width = m_contentBounds.size.x;
        // The handle shows the visible share and shrinks when the content is pulled past its edge:
        // a window of 500 on a content of 2000 gives 0.25, or 0.2 when pulled 100 over.
        bar->SetSize(width <= 0 ? 1 : Clamp01((m_viewBounds.size.x - std::abs(offset.x)) / width));
        // Stored before SetValue, as the bar may answer during that call and FollowScrollbarValue
        // compares against it.
        m_shownOnBar.x = HorizontalNormalizedPosition();
        bar->SetValue(m_shownOnBar.x);
    }
    if (Scrollbar* bar = m_verticalScrollbar.Get()) {
        const float height = m_contentBounds.size.y;
        bar->SetSize(height <= 0 ? 1 : Clamp01((m_viewBounds.size.y - std::abs(offset.y)) / height));
        m_shownOnBar.y = VerticalNormalizedPosition();
        bar->SetValue(m_shownOnBar.y);
    }
}

void SproingyScrollRect::UpdateScrollbarVisibility() {
    UpdateOneScrollbarVisibility(m_verticalScrollbar.Get(), m_verticalScrollbarVisibility, VScrollingNeeded());
    UpdateOneScrollbarVisibility(m_horizontalScrollbar.Get(), m_horizontalScrollbarVisibility, HScrollingNeeded());
}

void SproingyScrollRect::UpdateOneScrollbarVisibility(Scrollbar* bar, ScrollbarVisibility visibility, bool needed) {
    // A permanent bar is left as it is, and the others are switched only when their state differs
    // from the need.
    if (bar && visibility != ScrollbarVisibility::Permanent && bar->GetNode().IsActiveSelf() != needed) {
        bar->GetNode().SetActive(needed);
    }
}

void SproingyScrollRect::UpdateScrollbarLayout() {
    // The vertical bar's flag governs the horizontal bar's length, and the other way round below.
    // A vertical bar of 20 with a spacing of 5 makes the horizontal one 25 shorter than this rect,
    // which leaves the corner free.
    if (m_vSliderExpand && m_horizontalScrollbarRect) {
        RectTransform& bar = *m_horizontalScrollbarRect;
        bar.SetAnchors({0, bar.AnchorMin().y}, {1, bar.AnchorMax().y});
        bar.SetAnchoredPosition({0, bar.AnchoredPosition().y});
        const float width = VScrollingNeeded() ? -(m_vSliderWidth + m_verticalScrollbarSpacing) : 0;
        bar.SetSizeDelta({width, bar.SizeDelta().y});
    }
    if (m_hSliderExpand && m_verticalScrollbarRect) {
        RectTransform& bar = *m_verticalScrollbarRect;
        bar.SetAnchors({bar.AnchorMin().x, 0}, {bar.AnchorMax().x, 1});
        bar.SetAnchoredPosition({bar.AnchoredPosition().x, 0});
        const float height = HScrollingNeeded() ? -(m_hSliderHeight + m_horizontalScrollbarSpacing) : 0;
        bar.SetSizeDelta({bar.SizeDelta().x, height});
    }
}

void SproingyScrollRect::HorizontalScrollbarMoved(float value) {
    FollowScrollbarValue(value, HORIZONTAL);
}

void SproingyScrollRect::VerticalScrollbarMoved(float value) {
    FollowScrollbarValue(value, VERTICAL);
}

void SproingyScrollRect::FollowScrollbarValue(float value, int axis) {
    // A bar answers each position that it is shown with the same value. Over a long content that value cannot hold
    // the position to a hundredth of a unit, and taking it back would stop every coast. A value that the bar limited
    // to its ends, or that the player chose, is taken.
    if (value != m_shownOnBar[axis]) {
        SetNormalizedPosition(value, axis);
    }
}

void SproingyScrollRect::FollowScrollbar(Scrollbar* bar, void (SproingyScrollRect::*listener)(float), bool follow) {
    if (!bar) {
        return;
    }
    // Removing first means that following the same bar twice leaves one listener, so OnEnable can
    // call this whatever the setters did.
    bar->OnValueChanged.Remove(this, listener);
    if (follow) {
        bar->OnValueChanged.Add(this, listener);
    }
}

} // namespace vusk::game
