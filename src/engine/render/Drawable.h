#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace vusk::engine {

class Batcher;
class DrawQueue;
struct View;

/// From back to front.
VUSK_ENUM(SortingLayer, Default, Background, ScrollView, Work, Traps, Attackers, Defenders, TrapsFG, Foreground,
          Presents, WorldUI, ChestBackgroundUI, ChestBlobFX, UI);

/// Something with a place in the order of drawing: a renderer, a sorting group or a canvas.
///
/// Drawables go by sorting layer, then by order, then from far to near, then in the order in which they were made.
/// Those at or below a SortingGroup are sorted among themselves and take the group's place.
/// A class that overrides OnEnable, OnDisable or OnParentChanged must call the one here.
class Drawable : public Component {
public:
    static void Describe(Type<Drawable>& type);

    Drawable();

    SortingLayer GetSortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(SortingLayer layer) { m_sortingLayer = layer; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Whether Draw should be called. Unless overridden: for every camera that sees the node's layer.
    virtual bool ShowsIn(const View& view) const;

    /// Adds shapes from back to front. It may run any number of times in a frame, and must not change the scene.
    virtual void Draw(const View& view, Batcher& batcher) = 0;

    void OnEnable() override { Requeue(); }
    void OnDisable() override { Requeue(); }
    void OnParentChanged() override { Requeue(); }

private:
    friend class DrawQueue;
    friend class SortingGroup;

    /// Joins the queue of the nearest group, or the scene's, or while disabled none.
    void Requeue();

    SortingLayer m_sortingLayer = SortingLayer::Default;
    int m_sortingOrder = 0;
    std::uint64_t m_serial;
    DrawQueue* m_queue = nullptr;
};

} // namespace vusk::engine
