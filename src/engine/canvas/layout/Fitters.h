#pragma once

#include "engine/canvas/layout/Layout.h"

namespace vusk::engine {

VUSK_ENUM(Fit, None, Min, Preferred);

/// Gives a node the size that its text, image or layout group asks for. It grows around its pivot.
class SizeFitter final : public LayoutWidget, public ILayoutFitter {
public:
    static void Describe(Type<SizeFitter>& type);

    void SetFit(int axis, Fit fit) { Change(axis == HORIZONTAL ? m_width : m_height, fit); }
    void FitSelf(int axis) override;

private:
    Fit m_width = Fit::None;
    Fit m_height = Fit::None;
};

/// Keeps a node's width and height in proportion.
class AspectFitter final : public LayoutWidget, public ILayoutFitter {
public:
    VUSK_NESTED_ENUM(Mode, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent);

    static void Describe(Type<AspectFitter>& type);

    /// Width over height.
    float Ratio() const { return m_ratio; }
    void SetRatio(float ratio) { Change(m_ratio, ratio); }
    void SetMode(Mode mode) { Change(m_mode, mode); }

    void FitSelf(int axis) override;

private:
    void FitToParent();

    Mode m_mode = Mode::FitInParent;
    float m_ratio = 1;
};

} // namespace vusk::engine
