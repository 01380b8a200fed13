/*
 * Flattens a canvas's nodes into a list of entries and draws from that list. Collect walks the
 * tree depth first, numbers the rectangles, parents before children, and writes a group or mask
 * ahead of what it covers, with the count in its span. Draw then reads the list alone: Painter
 * recurses into the spans, carrying the faded alpha and the area still visible. When the tree
 * changes, Collect has to run again.
 */
#include "engine/canvas/DrawOrder.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectMask.h"
#include "engine/render/Batcher.h"

namespace vusk::engine {
namespace {

/// One drawing of one canvas.
struct Painter {
    const View& view;
    Batcher& batcher;

    /// `visible` is the part of the world that can show.
    void Paint(std::span<const DrawOrder::Entry> entries, float alpha, const Rect& visible) const {
        // Steps over a whole span, since the branches below deal with it: a group at 0 with a span
        // of 3 leads on to entry 4. A graphic has a span of 0.
        for (std::size_t i = 0; i < entries.size(); i += 1 + entries[i].span) {
            const DrawOrder::Entry& entry = entries[i];
            if (const Graphic* graphic = entry.graphic.Get()) {
                if (alpha > 0 && graphic->Overlaps(view, visible)) {
                    graphic->Draw(batcher, alpha);
                }
            } else if (const CanvasGroup* group = entry.group.Get()) {
                Paint(entries.subspan(i + 1, entry.span), group->Fade(alpha), visible);
            } else if (const RectMask* mask = entry.mask.Get()) {
                PaintMasked(entries.subspan(i + 1, entry.span), alpha, visible, mask->GetRect());
            }
        }
    }

    void PaintMasked(std::span<const DrawOrder::Entry> entries, float alpha, const Rect& visible,
                     const RectTransform& mask) const {
        // Nested masks narrow the area step by step. Once nothing of it is in view, everything
        // under the mask is passed over and no clip is pushed.
        const Rect remaining = visible.Intersection(mask.WorldBounds());
        if (view.Sees(remaining, mask.GetNode().Position().z)) {
            batcher.PushClip(mask.LocalRect(), mask.GetNode().World());
            Paint(entries, alpha, remaining);
            batcher.PopClip();
        }
    }
};

} // namespace

void DrawOrder::Collect(Node& root) {
    m_entries.clear();
    m_nextDepth = 0;
    Visit(root);
}

void DrawOrder::Visit(Node& node) {
    // The first rectangle, the first live group and mask, and the live graphics in their order, as the node has them.
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    bool hasGraphics = false;
    for (Component* component : node.Components()) {
        const std::uint8_t kind = KindOf(*component);
        if (kind == 0) {
            continue;
        }
        if ((kind & RECT) && !rect) {
            rect = static_cast<RectTransform*>(component);
        }
        if (component->IsActiveAndEnabled()) {
            if ((kind & GROUP) && !group) {
                group = static_cast<CanvasGroup*>(component);
            }
            if ((kind & MASK) && !mask) {
                mask = static_cast<RectMask*>(component);
            }
            hasGraphics |= (kind & GRAPHIC) != 0;
        }
    }
    if (rect) {
        rect->m_depth = m_nextDepth++;
    }
    // The group goes in ahead of the node's own graphics, so it fades them too. The mask goes in
    // after them, so it cuts only the children.
    const std::size_t groupIndex = m_entries.size();
    if (group) {
        m_entries.push_back({.group = group});
    }
    if (hasGraphics) {
        for (Component* component : node.Components()) {
            if ((KindOf(*component) & GRAPHIC) && component->IsActiveAndEnabled()) {
                m_entries.push_back({.graphic = static_cast<Graphic*>(component)});
            }
        }
    }

    const std::size_t maskIndex = m_entries.size();
    if (mask) {
        m_entries.push_back({.mask = mask});
    }
    VisitChildren(node);

    if (mask) {
        // Found again by index because the vector may have moved while it grew. With a group at 4,
        // a graphic at 5, a mask at 6 and two child graphics, the size is 9, so the mask spans 2
        // and the group 4.
        m_entries[maskIndex].span = m_entries.size() - maskIndex - 1;
    }
    if (group) {
        m_entries[groupIndex].span = m_entries.size() - groupIndex - 1;
    }
}

void DrawOrder::VisitChildren(const Node& node) {
    for (Node* child : node.Children()) {
        if (!child->IsActive()) {
            continue;
        }
        const auto& components = child->Components();
        const auto nested = std::ranges::find_if(components, [this](Component* c) { return KindOf(*c) & CANVAS; });
        const auto* canvas = nested != components.end() ? static_cast<const Canvas*>(*nested) : nullptr;
        // A disabled nested canvas hides its whole branch, and one that overrides sorting is left
        // out of this order.
        if (!canvas || (canvas->IsEnabled() && !canvas->OverridesSorting())) {
            Visit(*child);
        }
    }
}

std::uint8_t DrawOrder::KindOf(Component& component) {
    // A class of no kind is remembered too, as 0, so the casts run once for a class and not for
    // each component.
    const auto [entry, isNew] = m_kinds.try_emplace(&component.GetType(), 0);
    if (isNew) {
        entry->second = static_cast<std::uint8_t>(
            (dynamic_cast<RectTransform*>(&component) ? RECT : 0) |
            (dynamic_cast<CanvasGroup*>(&component) ? GROUP : 0) | (dynamic_cast<Graphic*>(&component) ? GRAPHIC : 0) |
            (dynamic_cast<RectMask*>(&component) ? MASK : 0) | (dynamic_cast<Canvas*>(&component) ? CANVAS : 0));
    }
    return entry->second;
}

void DrawOrder::Draw(const View& view, Batcher& batcher, float alpha) const {
    constexpr float FAR = 1e9f;
    Painter{view, batcher}.Paint(m_entries, alpha, {{-FAR, -FAR}, {FAR, FAR}});
}

} // namespace vusk::engine
