/*
 * Turns a press or drag along a rail into a stored number. ShareAt converts the pointer to a share
 * of the rail, the derived MoveTo makes a value of it, and SetValue limits, stores and shows that
 * before it tells listeners. Span does the reverse for display, so both have to treat direction
 * alike.
 */
#include "engine/canvas/widgets/Track.h"

#include "engine/content/Type.h"
#include "engine/render/Camera.h"

namespace vusk::engine {

void Track::Describe(Type<Track>& type) {
    type.Base<Selectable>()
        .Field("value", &Track::m_value, &Track::ShowValue)
        .Field("direction", &Track::m_direction)
        .Field("onValueChanged", &Track::m_onValueChanged);
}

void Track::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotice(value);
    // Compares what Limit let through, so pushing beyond an end that is already reached raises
    // nothing.
    if (m_value != before) {
        if (!m_onValueChanged.IsEmpty()) {
            m_onValueChanged.Invoke(std::to_string(m_value));
        }
        OnValueChanged.Raise(m_value);
    }
}

void Track::SetValueWithoutNotice(float value) {
    // Progress is often a quotient, and 0 of 0 must not spoil the anchors.
    m_value = Limit(std::isnan(value) ? 0 : value);
    ShowValue();
}

void Track::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (const std::optional<float> share = ShareAt(event)) {
        // Grab goes first, because MoveTo may depend on where the part is held, as in a scroll
        // bar.
        Grab(*share);
        MoveTo(*share);
    }
}

void Track::OnDrag(const PointerEvent& event) {
    if (const std::optional<float> share = ShareAt(event)) {
        MoveTo(*share);
    }
}

void Track::OnEnable() {
    Selectable::OnEnable();
    // Brings the value within its limits and draws it, without telling listeners.
    SetValueWithoutNotice(m_value);
}

void Track::Span(RectTransform& part, float from, float to) const {
    // Starts from the present anchors so that those across the axis stay as they are.
    Rect anchors{part.AnchorMin(), part.AnchorMax()};
    // Reversing mirrors the span and swaps its ends: 0 to 0.3 becomes 0.7 to 1, which keeps min
    // below max.
    anchors.min[Axis()] = IsReversed() ? 1 - to : from;
    anchors.max[Axis()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(anchors.min, anchors.max);
}

int Track::Axis() const {
    return m_direction == TrackDirection::LeftToRight || m_direction == TrackDirection::RightToLeft ? HORIZONTAL
                                                                                                    : VERTICAL;
}

bool Track::IsReversed() const {
    return m_direction == TrackDirection::RightToLeft || m_direction == TrackDirection::TopToBottom;
}

std::optional<float> Track::ShareAt(const PointerEvent& event) const {
    const Rect rail = Rail().LocalRect();
    const std::optional<Vec2> point = Rail().ScreenToLocal(event.position, event.pressHit.camera.Get());
    // A rail without length would divide by 0.
    if (!point || rail.Size()[Axis()] <= 0 || !IsInteractable()) {
        return std::nullopt;
    }
    // Not clamped here; Limit does that later. On a rail from -50 to 150, a point at 0 gives 50 /
    // 200 = 0.25, or 0.75 when reversed.
    const float share = (*point - rail.min)[Axis()] / rail.Size()[Axis()];
    return IsReversed() ? 1 - share : share;
}

} // namespace vusk::engine
