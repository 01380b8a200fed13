#pragma once

#include "engine/scene/Node.h"

#include <span>
#include <vector>

namespace vusk::engine {

class Batcher;
class CanvasGroup;
class Graphic;
class RectMask;
struct View;

/// A canvas's tree flattened into what it draws, from back to front, so that a frame need not walk the nodes.
class DrawOrder {
public:
    /// Holds exactly one of the three. A group or a mask applies to the `span` entries that follow it.
    struct Entry {
        Ref<Graphic> graphic = nullptr;
        Ref<CanvasGroup> group = nullptr;
        Ref<RectMask> mask = nullptr;
        std::size_t span = 0;
    };

    /// Also gives each rectangle its depth.
    void Collect(Node& root);

    std::span<const Entry> Entries() const { return m_entries; }
    void Draw(const View& view, Batcher& batcher, float alpha) const;

private:
    void Visit(Node& node);
    void VisitChildren(const Node& node);

    std::vector<Entry> m_entries;
    int m_nextDepth = 0;
};

} // namespace vusk::engine
