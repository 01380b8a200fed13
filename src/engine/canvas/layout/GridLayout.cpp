/*
 * Arranges children in rows of equal cells, one axis at a time. ColumnsFor settles the column
 * count, and both Measure and PlaceChildren build on it. With no fixed count it depends on the
 * group's present inner width, so the width must be settled before the height is measured.
 */
#include "engine/canvas/layout/GridLayout.h"

#include "engine/content/Type.h"

namespace vusk::engine {
namespace {

constexpr float ROUNDING_SLACK = 0.001f;

// Rounds up, so 7 children in 3 columns take 3 rows. `columns` must be above zero.
int RowsFor(int childCount, int columns) {
    return (childCount + columns - 1) / columns;
}

} // namespace

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayout::m_cellSize, &GridLayout::MarkDirty)
        .Field("spacing", &GridLayout::m_spacing, &GridLayout::MarkDirty)
        .Field("columns", &GridLayout::m_columns)
        .Field("alignLastRow", &GridLayout::m_alignLastRow);
}

int GridLayout::ColumnsFor(int childCount) const {
    if (m_columns > 0) {
        return m_columns;
    }
    // One spacing is added because the last cell has none after it: 320 units with cells of 100
    // and spacing 10 give 330 / 110 = 3. The slack keeps a result just under 3 from being cut to
    // 2, and the lower bound of 1 keeps the divisions by the column count valid.
    const float fitting = (InnerSize(HORIZONTAL) + m_spacing.x) / std::max(m_cellSize.x + m_spacing.x, 1.0f);
    return std::max(1, std::min(childCount, static_cast<int>(fitting + ROUNDING_SLACK)));
}

float GridLayout::Span(int axis, int cells) const {
    return cells == 0 ? 0 : static_cast<float>(cells) * (m_cellSize[axis] + m_spacing[axis]) - m_spacing[axis];
}

LayoutSize GridLayout::Measure(int axis) {
    const int count = static_cast<int>(CollectChildren().size());
    const float padding = TotalPadding(axis);
    if (axis == HORIZONTAL && m_columns <= 0) {
        return {Span(axis, 1) + padding, Span(axis, count) + padding};
    }
    const float size = Span(axis, axis == HORIZONTAL ? m_columns : RowsFor(count, ColumnsFor(count))) + padding;
    return {size, size};
}

void GridLayout::PlaceChildren(int axis) {
    const std::vector<RectTransform*>& children = CollectChildren();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsFor(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // With 7 children in 3 columns, the last row counts 1 cell when it is aligned by itself.
        // Otherwise it counts 3 like the others and starts where they do.
        const int inRow = std::min(columns, m_alignLastRow ? count - row * columns : count);
        const float start = StartOffset(axis, Span(axis, axis == HORIZONTAL ? inRow : RowsFor(count, columns)));
        const auto cell = static_cast<float>(axis == HORIZONTAL ? i % columns : row);
        PlaceChild(*children[i], axis, start + cell * (m_cellSize[axis] + m_spacing[axis]), m_cellSize[axis]);
    }
}

} // namespace vusk::engine
