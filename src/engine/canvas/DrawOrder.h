#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <span>
#include <unordered_map>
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
    /// What a component is to the drawing: any of these at once, or none.
    enum Kind : std::uint8_t { RECT = 1, GROUP = 2, GRAPHIC = 4, MASK = 8, CANVAS = 16 };

    void Visit(Node& node);
    void VisitChildren(const Node& node);
    std::uint8_t KindOf(Component& component);

    std::vector<Entry> m_entries;
    int m_nextDepth = 0;
    /// By the component's class. A canvas that changes is gathered again in every frame, and asking each component of
    /// each node for each of the kinds had been a fifth of that.
    std::unordered_map<const TypeInfo*, std::uint8_t> m_kinds;
};

} // namespace vusk::engine
