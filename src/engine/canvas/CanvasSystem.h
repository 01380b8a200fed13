#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace vusk::engine {

class Canvas;
class Graphic;
class ILayoutObserver;

/// Brings layouts and meshes up to date once a frame, and only those that have changed. Reached by
/// Global<CanvasSystem>(). An exception from a widget is logged and the others are still served.
class CanvasSystem {
public:
    /// Fits the canvases to the screen, then runs the observers' BeforeLayout, the layouts (widths, then heights) and
    /// the observers' AfterLayout, then makes meshes. Call it to have sizes now; from inside itself it does nothing.
    void Update();
    bool IsUpdating() const { return m_isUpdating; }

    /// For the next update only.
    void Observe(ILayoutObserver& observer);
    void Forget(ILayoutObserver& observer);

    /// Running totals, by which a test or a profile can see that a steady frame does no work.
    std::int64_t LayoutCount() const { return m_layoutCount; }
    std::int64_t MeshCount() const { return m_meshCount; }

    // For canvases, graphics and the functions of Layout.h.
    void Add(Canvas& canvas) { m_canvases.push_back(&canvas); }
    void Remove(Canvas& canvas) { std::erase(m_canvases, &canvas); }
    void QueueMesh(Graphic& graphic);
    void QueueLayout(Node& root);
    void LayOut(Node& root);

private:
    void UpdateLayouts();
    void UpdateMeshes();

    std::vector<Canvas*> m_canvases;
    std::vector<Ref<ILayoutObserver>> m_observers;
    std::vector<Ref<Node>> m_layouts;
    std::vector<Ref<Graphic>> m_meshes;

    // What is being worked through, while the queues above fill again.
    std::vector<Ref<ILayoutObserver>> m_currentObservers;
    std::vector<Ref<Node>> m_currentLayouts;
    std::vector<Ref<Graphic>> m_currentMeshes;
    std::vector<const Node*> m_rootsInProgress;

    bool m_isUpdating = false;
    std::int64_t m_layoutCount = 0;
    std::int64_t m_meshCount = 0;
};

} // namespace vusk::engine
