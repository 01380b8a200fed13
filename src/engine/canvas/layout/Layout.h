#pragma once

#include "engine/canvas/Widget.h"

namespace vusk::engine {

/// What a node asks for along one axis. A negative number asks for nothing.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    float flexible = -1; ///< Its weight when spare room is shared out.
};

/// A component that has a say in the size of its node. Widths are final by the time that heights are measured.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual LayoutSize Measure(int axis) = 0;

    /// Among the elements of a node the highest priority wins, and among equals the largest number.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes its own node.
class ILayoutFitter {
public:
    virtual ~ILayoutFitter() = default;
    virtual void FitSelf(int axis) = 0;
};

/// A component that places its node's children. It runs after the node's fitters, first for x and then for y.
class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;
    virtual void PlaceChildren(int axis) = 0;
};

/// A component that wants a word before and after a layout pass. See CanvasSystem::Observe.
class ILayoutObserver {
public:
    virtual ~ILayoutObserver() = default;
    virtual void BeforeLayout() {}
    virtual void AfterLayout() {}
};

/// What the node's elements ask for together. No number is negative, and preferred is at least min.
LayoutSize MeasureNode(const Node& node, int axis);

/// Whether a LayoutElement tells groups to leave this node alone.
bool IgnoresLayout(const Node& node);

/// Has the layout that this node takes part in, if any, worked out again before the next drawing.
void MarkLayoutDirty(Node& node);

/// Lays out this node and the groups below it at once.
void RebuildLayout(Node& node);

/// A widget whose settings bear on layout.
class LayoutWidget : public Widget {
public:
    void OnEnable() override;
    void OnDisable() override { MarkDirty(); }

protected:
    void MarkDirty() { MarkLayoutDirty(GetNode()); }

    template <class T>
    void Change(T& field, T value) {
        if (Assign(field, value)) {
            MarkDirty();
        }
    }
};

} // namespace vusk::engine
