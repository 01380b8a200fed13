/*
 * Picks the children that take part in a group's layout and turns padding and alignment into
 * offsets, one axis at a time, for the groups that derive from it.
 */
#include "engine/canvas/layout/LayoutGroup.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::m_padding, &LayoutGroup::MarkDirty).Field("align", &LayoutGroup::m_alignment);
}

const std::vector<RectTransform*>& LayoutGroup::CollectChildren() {
    m_children.clear();
    for (Node* child : GetNode().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect && child->IsActive() && !child->IsDestroyPending() && !IgnoresLayout(*child)) {
            m_children.push_back(rect);
        }
    }
    return m_children;
}

float LayoutGroup::TotalPadding(int axis) const {
    return axis == HORIZONTAL ? m_padding.x + m_padding.z : m_padding.y + m_padding.w;
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
    const float padding = axis == HORIZONTAL ? m_padding.x : m_padding.y;
    // With padding 10 and 20, a width of 130 and content of 40, a share of 0.5 gives 10 + 60 * 0.5
    // = 40. Content larger than the inner room makes the difference negative, so it spills over
    // the padding.
    return padding + (InnerSize(axis) - contentSize) * LeadingShare(m_alignment)[axis];
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float offset, float size) {
    child.SetInsetAndSize(axis == HORIZONTAL ? Edge::Left : Edge::Top, offset, size);
}

} // namespace vusk::engine
