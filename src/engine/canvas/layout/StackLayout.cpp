/*
 * Sums up what the children ask for along the stack's axis, takes the largest request across it,
 * and places them by the same numbers. Measuring and placing both go through MeasureChild, so a
 * child's sizing mode counts alike in the two. Children are collected afresh each time.
 */
#include "engine/canvas/layout/StackLayout.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void StackLayout::Describe(Type<StackLayout>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &StackLayout::m_spacing, &StackLayout::MarkDirty)
        .Field("childWidth", &StackLayout::m_childWidth)
        .Field("childHeight", &StackLayout::m_childHeight);
}

LayoutSize StackLayout::MeasureChild(const RectTransform& child, int axis) const {
    const ChildSize sizing = axis == HORIZONTAL ? m_childWidth : m_childHeight;
    if (sizing == ChildSize::Keep) {
        const float size = child.Size()[axis];
        return {size, size, 0};
    }
    LayoutSize size = MeasureNode(child.GetNode(), axis);
    if (sizing == ChildSize::Expand) {
        // The weight is raised to 1 at least, so a child that asked for 3 keeps its triple share.
        size.flexible = std::max(size.flexible, 1.0f);
    }
    return size;
}

LayoutSize StackLayout::Measure(int axis) {
    const auto combine = [&](float total, float part) { return axis == m_axis ? total + part : std::max(total, part); };
    const std::vector<RectTransform*>& children = CollectChildren();
    LayoutSize total{0, 0, 0};
    for (const RectTransform* child : children) {
        const LayoutSize size = MeasureChild(*child, axis);
        total = {combine(total.min, size.min), combine(total.preferred, size.preferred),
                 combine(total.flexible, size.flexible)};
    }
    // The test for no children matters: size() is unsigned, and 0 - 1 would wrap to a huge count.
    const float gaps = axis == m_axis && !children.empty() ? m_spacing * static_cast<float>(children.size() - 1) : 0;
    const float fixed = gaps + TotalPadding(axis);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void StackLayout::PlaceChildren(int axis) {
    if (axis == m_axis) {
        PlaceAlong();
    } else {
        PlaceAcross(axis);
    }
}

void StackLayout::PlaceAlong() {
    const LayoutSize total = Measure(m_axis);
    const float room = GetRect().Size()[m_axis];
    // With a total minimum of 100, a preferred total of 200 and room for 150, growth is 0.5, and a
    // child that asks for 20 to 60 gets 40.
    const float growth = InverseLerp(total.min, total.preferred, room);
    const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.0f) : 0;
    const float sparePerWeight = spare > 0 ? spare / total.flexible : 0;

    // The totals from Measure include the padding, which StartOffset accounts for itself, so it is
    // taken off here.
    float offset = StartOffset(m_axis, Lerp(total.min, total.preferred, growth) + spare - TotalPadding(m_axis));
    for (RectTransform* child : CollectChildren()) {
        const LayoutSize wish = MeasureChild(*child, m_axis);
        const float size = Lerp(wish.min, wish.preferred, growth) + wish.flexible * sparePerWeight;
        PlaceChild(*child, m_axis, offset, size);
        offset += size + m_spacing;
    }
}

void StackLayout::PlaceAcross(int axis) {
    const float room = InnerSize(axis);
    for (RectTransform* child : CollectChildren()) {
        const LayoutSize wish = MeasureChild(*child, axis);
        // The minimum wins even over the room: with room 100, minimum 120 and preferred 150 the
        // child gets 120.
        const float size = std::max(wish.min, wish.flexible > 0 ? room : std::min(room, wish.preferred));
        PlaceChild(*child, axis, StartOffset(axis, size), size);
    }
}

} // namespace vusk::engine
