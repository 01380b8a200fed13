/*
 * Sets the size of a node's own rectangle, either from its content or from a proportion.
 * SizeFitter measures its node on the axis it is asked for and leaves that axis alone when its fit
 * is None. AspectFitter ignores the axis and works from the current size of the rectangle or its
 * parent.
 */
#include "engine/canvas/layout/Fitters.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void SizeFitter::Describe(Type<SizeFitter>& type) {
    type.Field("width", &SizeFitter::m_width).Field("height", &SizeFitter::m_height);
}

void SizeFitter::FitSelf(int axis) {
    const Fit fit = axis == HORIZONTAL ? m_width : m_height;
    if (fit != Fit::None) {
        const LayoutSize size = MeasureNode(GetNode(), axis);
        GetRect().SetSize(axis, fit == Fit::Min ? size.min : size.preferred);
    }
}

void AspectFitter::Describe(Type<AspectFitter>& type) {
    type.Field("mode", &AspectFitter::m_mode).Field("ratio", &AspectFitter::m_ratio, &AspectFitter::MarkDirty);
}

void AspectFitter::FitSelf(int /*axis*/) {
    // The ratio is a divisor below, so zero or less leaves the rectangle as it is.
    if (m_ratio <= 0) {
        return;
    }
    RectTransform& rect = GetRect();
    switch (m_mode) {
    case Mode::WidthControlsHeight: rect.SetSize(VERTICAL, rect.Size().x / m_ratio); break;
    case Mode::HeightControlsWidth: rect.SetSize(HORIZONTAL, rect.Size().y * m_ratio); break;
    case Mode::FitInParent:
    case Mode::EnvelopeParent: FitToParent(); break;
    }
}

void AspectFitter::FitToParent() {
    RectTransform& rect = GetRect();
    if (const RectTransform* parent = rect.Parent()) {
        const Vec2 room = parent->Size();
        const float atFullHeight = room.y * m_ratio;
        const float width =
            m_mode == Mode::FitInParent ? std::min(room.x, atFullHeight) : std::max(room.x, atFullHeight);

        // Stretched anchors make a change of the parent's size a change of ours, which brings us here again.
        rect.SetAnchors({0, 0}, {1, 1});
        // The size is the parent's plus this delta. In a parent of 200 by 100 with ratio 1,
        // FitInParent gives width 100 and delta (-100, 0), EnvelopeParent width 200 and delta (0,
        // 100).
        rect.SetSizeDelta(Vec2{width, width / m_ratio} - room);
    }
}

} // namespace vusk::engine
