#pragma once

#include "engine/canvas/layout/Layout.h"

namespace vusk::engine {

/// Overrides what a node asks of a layout, or takes the node out of it. A negative number leaves the request alone.
class LayoutElement final : public LayoutWidget, public ILayoutElement {
public:
    static void Describe(Type<LayoutElement>& type);

    bool IgnoreLayout() const { return m_ignoreLayout; }
    Vec2 MinSize() const { return m_min; }
    Vec2 PreferredSize() const { return m_preferred; }
    Vec2 FlexibleSize() const { return m_flexible; }
    void SetIgnoreLayout(bool ignore) { Change(m_ignoreLayout, ignore); }
    void SetMinSize(Vec2 size) { Change(m_min, size); }
    void SetPreferredSize(Vec2 size) { Change(m_preferred, size); }
    void SetFlexibleSize(Vec2 weights) { Change(m_flexible, weights); }

    LayoutSize Measure(int axis) override { return {m_min[axis], m_preferred[axis], m_flexible[axis]}; }
    int LayoutPriority() const override { return 1; }

private:
    Vec2 m_min{-1, -1};
    Vec2 m_preferred{-1, -1};
    Vec2 m_flexible{-1, -1};
    bool m_ignoreLayout = false;
};

} // namespace vusk::engine
