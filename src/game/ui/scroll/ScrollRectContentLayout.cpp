/*
 * Keeps a small set of row nodes on a long list by moving them as the content scrolls. A change of
 * settings, size or children goes through SetDirty, which measures the window, lists the rows,
 * forgets their elements and asks for a layout; PlaceChildren then sets the content's length and
 * places the rows. Scrolling comes in through OnScrolled and moves only rows that left the window.
 * A row given a new element is queued, and OnUpdate hands the queue to the populator.
 * m_rectChildren and m_childLayout run in parallel, so they must be rebuilt together.
 */
#include "game/ui/scroll/ScrollRectContentLayout.h"

#include "engine/content/Type.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"
#include "game/ui/scroll/SproingyScrollRect.h"

namespace vusk::game {

using namespace engine;

void ScrollRectContentLayout::Describe(Type<ScrollRectContentLayout>& type) {
    type.Field("layoutAxis", &ScrollRectContentLayout::m_layoutAxis)
        .Field("padding", &ScrollRectContentLayout::m_padding)
        .Field("spacing", &ScrollRectContentLayout::m_spacing)
        .Field("elementSize", &ScrollRectContentLayout::m_elementSize)
        .Field("elementCount", &ScrollRectContentLayout::m_elementCount)
        .Field("populator", &ScrollRectContentLayout::m_populator)
        .Field("minimalLayout", &ScrollRectContentLayout::m_minimalLayout)
        .Field("lanes", &ScrollRectContentLayout::m_numLanes)
        .Action("Repopulate", &ScrollRectContentLayout::Repopulate)
        .Action("JumpToIndex", &ScrollRectContentLayout::JumpToIndex);
}

void ScrollRectContentLayout::SetLayoutAxis(int axis) {
    if (Assign(m_layoutAxis, axis)) {
        SetDirty();
    }
}

void ScrollRectContentLayout::SetPadding(Vec4 padding) {
    m_padding = padding;
    SetDirty();
}

void ScrollRectContentLayout::SetSpacing(float spacing) {
    if (Assign(m_spacing, spacing)) {
        SetDirty();
    }
}

void ScrollRectContentLayout::SetElementSize(float size) {
    if (Assign(m_elementSize, size)) {
        SetDirty();
    }
}

void ScrollRectContentLayout::SetElementCount(int count) {
    if (Assign(m_elementCount, count)) {
        SetDirty();
    }
}

void ScrollRectContentLayout::SetPopulator(ScrollRectContentPopulator* populator) {
    if (m_populator.Get() != populator) {
        m_populator = populator;
        PositionChildrenAlongAxis(m_layoutAxis);
    }
}

SproingyScrollRect* ScrollRectContentLayout::ScrollRect() {
    // Looked up on first use, then kept until OnParentChanged clears it. A node without a parent
    // gives null.
    if (!m_scrollRect && GetNode().Parent()) {
        m_scrollRect = GetComponentInParent<SproingyScrollRect>(Search::All);
    }
    return m_scrollRect.Get();
}

// With three lanes, element 7 gives lane 7 % 3 = 1 and index 7 / 3 = 2. Below two lanes nothing is
// divided.
void ScrollRectContentLayout::SelectLane(int actualIndex, int numLanes, int& lane, int& laneBasedIndex) {
    if (numLanes < 2) {
        lane = 0;
        laneBasedIndex = actualIndex;
    } else {
        lane = actualIndex % numLanes;
        laneBasedIndex = actualIndex / numLanes;
    }
}

float ScrollRectContentLayout::Margins(int axis) const {
    return axis == VERTICAL ? m_padding.y + m_padding.w : m_padding.x + m_padding.z;
}

// Spacing lies only between rows: 10 rows of 100 with spacing 5 and margins of 20 at both ends
// give 1000 + 45 + 40 = 1085.
float ScrollRectContentLayout::PreferredSize() const {
    const int rows = GetLayoutElementCount();
    return static_cast<float>(rows) * m_elementSize + static_cast<float>(rows - 1) * m_spacing + Margins(m_layoutAxis);
}

// Marking and placing.

void ScrollRectContentLayout::SetDirty() {
    // A callback raised while rows are being moved may lead back here, and would clear the lists
    // that PositionChildrenAlongAxis is walking.
    if (m_performingLayout) {
        return;
    }
    if (SproingyScrollRect* scroll = ScrollRect()) {
        const RectTransform* window = scroll->Viewport() ? scroll->Viewport() : &scroll->GetRect();
        m_viewSize = window->Size();
    }
    m_viewMin = GetNode().LocalPosition().XY()[m_layoutAxis];
    ListChildren();
    // The value -1 marks a row without an element, so the next placement gives it one and queues
    // it.
    m_childLayout.assign(m_rectChildren.size(), -1);
    MarkLayoutDirty(GetNode());
}

void ScrollRectContentLayout::ListChildren() {
    m_rectChildren.clear();
    for (Node* child : GetNode().Children()) {
        if (auto* rect = child->GetComponent<RectTransform>(); rect && !IgnoresLayout(*child)) {
            m_rectChildren.emplace_back(rect);
        }
    }
}

void ScrollRectContentLayout::PlaceChildren(int axis) {
    ResizeSelfOnAxis(axis);
}

void ScrollRectContentLayout::ResizeSelfOnAxis(int axis) {
    if (axis == m_layoutAxis) {
        GetRect().SetSize(axis, PreferredSize());
    }
    PositionChildrenAlongAxis(axis);
}

void ScrollRectContentLayout::PositionChildrenAlongAxis(int axis) {
    if (axis != m_layoutAxis) {
        PositionChildrenAcross(axis);
        return;
    }
    m_performingLayout = true;
    const float stride = Stride();
    const float start = StartMargin();
    const int count = static_cast<int>(m_rectChildren.size());

    // The window of element indices that the rows cover: from two rows above the view start on a vertical list.
    const float threshold = axis == VERTICAL ? m_viewMin - 2 * stride : -m_viewMin;
    // A horizontal content moves towards negative x, so the negated position above is the distance
    // scrolled.
    int first = 0;
    int last = count - 1;
    // Each step moves the window on by one row of lanes. With stride 100, no margin, 10 rows and a
    // vertical scroll of 550 the threshold is 350, so three steps give first 3 and last 12. The
    // test against m_elementCount also ends the loop when the stride is 0.
    for (float edge = start + stride; edge < threshold && last + 1 < m_elementCount; edge += stride) {
        first += m_numLanes;
        last += m_numLanes;
    }

    for (int i = 0; i < count; ++i) {
        int& element = m_childLayout[static_cast<std::size_t>(i)];
        if (element == -1) {
            element = i;
            if (element >= first && element <= last) {
                PositionChildAlongAxis(axis, m_rectChildren[static_cast<std::size_t>(i)].Get(),
                                       start + stride * static_cast<float>(RowOf(element)), m_elementSize);
                QueueChild(i, element);
                continue;
            }
        }
        if (element >= first && element <= last) {
            continue;
        }
        // The row fell out at one end, so it goes to the other, where the window has room for it.
        while (element < first) {
            // The window spans as many elements as there are rows, so steps of count bring each
            // row to an element of its own. With 10 rows and a window of 3 to 12, row 1 goes from
            // element 1 to 11.
            element += count;
        }
        while (element > last) {
            element -= count;
        }
        PositionChildAlongAxis(axis, m_rectChildren[static_cast<std::size_t>(i)].Get(),
                               start + stride * static_cast<float>(RowOf(element)), m_elementSize);
        QueueChild(i, element);
    }
    m_performingLayout = false;
}

void ScrollRectContentLayout::PositionChildrenAcross(int axis) {
    if (m_minimalLayout) {
        return;
    }
    // The size across comes from the window, not the content. A window of 400 with margins of 10
    // gives rows of 380, and a surplus row is put at 760, past the edge.
    const float size = m_viewSize[axis] - Margins(axis);
    const float margin = axis == HORIZONTAL ? m_padding.x : m_padding.y;
    for (std::size_t i = 0; i < m_rectChildren.size(); ++i) {
        // Rows beyond the end of a short list are put out of sight.
        const bool isShown = static_cast<int>(i) < m_elementCount;
        PositionChildAlongAxis(axis, m_rectChildren[i].Get(), isShown ? margin : 2 * size, size);
    }
}

void ScrollRectContentLayout::PositionChildAlongAxis(int axis, RectTransform* child, float position, float size) {
    if (!child) {
        return;
    }
    if (m_minimalLayout) {
        // Rows run downwards from the top, as the window does.
        Vec3 local = child->GetNode().LocalPosition();
        if (axis == HORIZONTAL) {
            local.x = position;
        } else {
            local.y = -position;
        }
        child->SetLocalPosition(local.XY());
        return;
    }
    child->SetInsetAndSize(axis == HORIZONTAL ? Edge::Left : Edge::Top, position, size);
}

void ScrollRectContentLayout::QueueChild(int child, int element) {
    if (RectTransform* rect = m_rectChildren[static_cast<std::size_t>(child)].Get()) {
        m_children2Populate.emplace_back(rect->GetNode(), element);
    }
}

// Scrolling and filling.

void ScrollRectContentLayout::OnScrolled(Vec2) {
    // The event's position goes unused, as the content's own position is what counts. JumpToIndex
    // can therefore pass an empty vector.
    m_viewMin = GetNode().LocalPosition().XY()[m_layoutAxis];
    PositionChildrenAlongAxis(m_layoutAxis);
}

void ScrollRectContentLayout::OnUpdate() {
    // A row filled here may queue another, which is filled in the same pass.
    for (std::size_t i = 0; i < m_children2Populate.size(); ++i) {
        // A copy, since filling may append to the queue and the vector's growth would leave a
        // reference dangling. The loop counts by index for the same reason.
        const auto [child, index] = m_children2Populate[i];
        if (Node* node = child.Get()) {
            PopulateChild(*node, index);
        }
    }
    m_children2Populate.clear();
}

void ScrollRectContentLayout::PopulateChild(Node& child, int index) {
    if (index >= 0 && m_populator) {
        m_populator->PopulateChild(child, index);
    }
}

void ScrollRectContentLayout::Repopulate() {
    if (!m_populator) {
        return;
    }
    for (std::size_t i = 0; i < m_rectChildren.size() && i < m_childLayout.size(); ++i) {
        if (RectTransform* rect = m_rectChildren[i].Get()) {
            PopulateChild(rect->GetNode(), m_childLayout[i]);
        }
    }
}

void ScrollRectContentLayout::JumpToIndex(int index) {
    if (index < m_elementCount - 1) {
        const float stride = Stride();
        const float view = m_viewSize[m_layoutAxis];
        // Puts the element's middle on the window's middle. Stride 100, a window of 500, no margin
        // and index 20 give 2000 - (250 - 50) = 1800.
        float target = StartMargin() + stride * static_cast<float>(index) - (view * 0.5f - stride * 0.5f);
        if (target < 0) {
            target = 0;
        } else {
            target = std::min(target, GetRect().SizeDelta()[m_layoutAxis] - view);
        }
        // A vertical list scrolls by raising its content, a horizontal one by moving it left.
        Vec2 local = GetNode().LocalPosition().XY();
        local[m_layoutAxis] = m_layoutAxis == VERTICAL ? target : -target;
        GetRect().SetLocalPosition(local);
    } else if (SproingyScrollRect* scroll = ScrollRect()) {
        // Normalised positions count from the left and the bottom, so this one vector is the far
        // end on either axis.
        scroll->SetNormalizedPosition(Vec2{1, 0});
    }
    // Makes the call below place and queue every row, even one that already lay in the window.
    std::ranges::fill(m_childLayout, -1);
    OnScrolled({});
}

// Life.

void ScrollRectContentLayout::OnEnable() {
    Widget::OnEnable();
    // The lane count is a divisor in GetLayoutElementCount and the step of the window search, so
    // it must be at least 1.
    m_numLanes = std::max(m_numLanes, 1);
    SetDirty();
    if (SproingyScrollRect* scroll = ScrollRect()) {
        // Removing first keeps a single subscription if one is already in place.
        scroll->OnValueChanged.Remove(this, &ScrollRectContentLayout::OnScrolled);
        scroll->OnValueChanged.Add(this, &ScrollRectContentLayout::OnScrolled);
    }
}

void ScrollRectContentLayout::OnDisable() {
    if (SproingyScrollRect* scroll = m_scrollRect.Get()) {
        scroll->OnValueChanged.Remove(this, &ScrollRectContentLayout::OnScrolled);
    }
    MarkLayoutDirty(GetNode());
}

void ScrollRectContentLayout::OnParentChanged() {
    // The old scroll rect must be let go before the reference is cleared, as SetDirty then looks
    // up the new one. An inactive list subscribes later, in OnEnable.
    if (SproingyScrollRect* scroll = m_scrollRect.Get()) {
        scroll->OnValueChanged.Remove(this, &ScrollRectContentLayout::OnScrolled);
    }
    m_scrollRect = nullptr;
    SetDirty();
    if (SproingyScrollRect* scroll = IsActiveAndEnabled() ? ScrollRect() : nullptr) {
        scroll->OnValueChanged.Add(this, &ScrollRectContentLayout::OnScrolled);
    }
}

} // namespace vusk::game
