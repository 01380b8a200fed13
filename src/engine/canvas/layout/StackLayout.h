#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace vusk::engine {

/// How a stack sizes its children on one axis: Keep leaves them their own size, Preferred gives them what they ask
/// for, and Expand also shares the spare room out among all of them.
VUSK_ENUM(ChildSize, Keep, Preferred, Expand);

/// Lines children up along one axis. When room is short, they shrink from their preferred sizes towards their minimums.
class StackLayout : public LayoutGroup {
public:
    static void Describe(Type<StackLayout>& type);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { Change(m_spacing, spacing); }
    void SetChildSize(int axis, ChildSize size) { Change(axis == HORIZONTAL ? m_childWidth : m_childHeight, size); }

    LayoutSize Measure(int axis) override;
    void PlaceChildren(int axis) override;

protected:
    explicit StackLayout(int axis) : m_axis(axis) {}

private:
    LayoutSize MeasureChild(const RectTransform& child, int axis) const;
    void PlaceAlong();
    void PlaceAcross(int axis);

    int m_axis;
    float m_spacing = 0;
    ChildSize m_childWidth = ChildSize::Keep;
    ChildSize m_childHeight = ChildSize::Keep;
};

/// A stack from left to right.
class HorizontalLayout final : public StackLayout {
public:
    HorizontalLayout() : StackLayout(HORIZONTAL) {}
};

/// A stack from top to bottom.
class VerticalLayout final : public StackLayout {
public:
    VerticalLayout() : StackLayout(VERTICAL) {}
};

} // namespace vusk::engine
