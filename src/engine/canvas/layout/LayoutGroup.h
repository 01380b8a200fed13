#pragma once

#include "engine/canvas/layout/Layout.h"

#include <vector>

namespace vusk::engine {

/// What stacks and grids have in common. They place the active children that have a rectangle and do not opt out.
class LayoutGroup : public LayoutWidget, public ILayoutElement, public ILayoutGroup {
public:
    static void Describe(Type<LayoutGroup>& type);

    /// Left, top, right, bottom.
    Vec4 Padding() const { return m_padding; }
    Alignment ChildAlignment() const { return m_alignment; }
    void SetPadding(Vec4 padding) { Change(m_padding, padding); }
    void SetChildAlignment(Alignment alignment) { Change(m_alignment, alignment); }

protected:
    /// Good until the next call.
    const std::vector<RectTransform*>& CollectChildren();

    float TotalPadding(int axis) const;
    float InnerSize(int axis) const { return GetRect().Size()[axis] - TotalPadding(axis); }

    /// The distance from the left or top edge at which content of this size begins.
    float StartOffset(int axis, float contentSize) const;
    static void PlaceChild(RectTransform& child, int axis, float offset, float size);

private:
    Vec4 m_padding;
    Alignment m_alignment = Alignment::MiddleCenter;
    std::vector<RectTransform*> m_children;
};

} // namespace vusk::engine
