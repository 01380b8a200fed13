#pragma once

#include "engine/canvas/layout/Layout.h"

namespace vusk::game {

class ScrollRectContentPopulator;
class SproingyScrollRect;

/// Shows a list of any length of equally sized elements with the few rows that the content already holds.
///
/// It sits on the content of a SproingyScrollRect, makes the content as long as the whole list, and keeps its rows on
/// the elements in and around the window: as the content scrolls, rows that fall out at one end move to the other and
/// take new element indices. A row is placed at once and filled by the populator in the next frame. A screen sets its
/// data on the populator, sets ElementCount, calls Repopulate() and, if it likes, JumpToIndex(). The viewport and the
/// content have their pivots at the top left, as the list measures the scroll from there.
///
/// Nothing is reported: without a populator rows are placed but never filled.
class ScrollRectContentLayout final : public engine::Widget, public engine::ILayoutGroup {
public:
    static void Describe(engine::Type<ScrollRectContentLayout>& type);

    int LayoutAxis() const { return m_layoutAxis; }
    void SetLayoutAxis(int axis);
    /// Left, top, right, bottom.
    engine::Vec4 Padding() const { return m_padding; }
    void SetPadding(engine::Vec4 padding);
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    float ElementSize() const { return m_elementSize; }
    void SetElementSize(float size);
    int ElementCount() const { return m_elementCount; }
    void SetElementCount(int count);
    ScrollRectContentPopulator* Populator() const { return m_populator.Get(); }
    /// Places the rows again at once.
    void SetPopulator(ScrollRectContentPopulator* populator);
    /// Only moves the rows along the axis, and leaves their sizes and the other axis alone.
    bool MinimalLayout() const { return m_minimalLayout; }
    void SetMinimalLayout(bool minimal) { m_minimalLayout = minimal; }

    engine::RectTransform& Rect() const { return GetRect(); }
    SproingyScrollRect* ScrollRect();

    /// Fills every row again now, for data that changed.
    void Repopulate();
    /// Scrolls so that the element lies in the middle of the window, or to the end for the last one.
    void JumpToIndex(int index);

    /// The length of the whole list. An incomplete last row of lanes does not count.
    float PreferredSize() const;
    int GetLayoutElementCount() const { return m_elementCount / m_numLanes; }

    /// The lane of an element, and its index within that lane.
    static void SelectLane(int actualIndex, int numLanes, int& lane, int& laneBasedIndex);

    void PlaceChildren(int axis) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnRectResized() override { SetDirty(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override { SetDirty(); }

private:
    void SetDirty();
    void OnScrolled(engine::Vec2 position);
    void PopulateChild(engine::Node& child, int index);
    void ResizeSelfOnAxis(int axis);
    void PositionChildrenAlongAxis(int axis);
    void PositionChildrenAcross(int axis);
    void PositionChildAlongAxis(int axis, engine::RectTransform* child, float position, float size);
    void ListChildren();
    void QueueChild(int child, int element);
    int RowOf(int index) const { return m_numLanes >= 2 ? index / m_numLanes : index; }
    float Stride() const { return m_elementSize + m_spacing; }
    float StartMargin() const { return m_layoutAxis == engine::VERTICAL ? m_padding.y : m_padding.x; }
    float Margins(int axis) const;

    int m_layoutAxis = engine::VERTICAL;
    engine::Vec4 m_padding;
    float m_spacing = 0;
    float m_elementSize = 100;
    int m_elementCount = 0;
    engine::Ref<ScrollRectContentPopulator> m_populator;
    bool m_minimalLayout = false;
    int m_numLanes = 1;

    float m_viewMin = 0;
    engine::Vec2 m_viewSize;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    std::vector<engine::Ref<engine::RectTransform>> m_rectChildren;
    std::vector<int> m_childLayout;
    bool m_performingLayout = false;
    std::vector<std::pair<engine::Ref<engine::Node>, int>> m_children2Populate;
};

} // namespace vusk::game
