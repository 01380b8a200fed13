#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace vusk::engine {

/// Puts children into cells of one size, row by row from the top left.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(Type<GridLayout>& type);

    Vec2 CellSize() const { return m_cellSize; }
    Vec2 Spacing() const { return m_spacing; }
    void SetCellSize(Vec2 size) { Change(m_cellSize, size); }
    void SetSpacing(Vec2 spacing) { Change(m_spacing, spacing); }

    /// 0 means as many as fit.
    int Columns() const { return m_columns; }
    void SetColumns(int columns) { Change(m_columns, columns); }

    LayoutSize Measure(int axis) override;
    void PlaceChildren(int axis) override;

private:
    int ColumnsFor(int childCount) const;
    float Span(int axis, int cells) const;

    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing;
    int m_columns = 0;
    /// Whether a short last row is aligned by itself, rather than starting in the first column.
    bool m_alignLastRow = false;
};

} // namespace vusk::engine
