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
    if (auto* rect = node.GetComponent<RectTransform>()) {
        rect->m_depth = m_nextDepth++;
    }
    const std::size_t groupIndex = m_entries.size();
    auto* group = node.GetLiveComponent<CanvasGroup>();
    if (group) {
        m_entries.push_back({.group = group});
    }
    node.ForEachLiveComponent<Graphic>([this](Graphic& graphic) { m_entries.push_back({.graphic = graphic}); });

    const std::size_t maskIndex = m_entries.size();
    auto* mask = node.GetLiveComponent<RectMask>();
    if (mask) {
        m_entries.push_back({.mask = mask});
    }
    VisitChildren(node);

    if (mask) {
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
        const auto* nested = child->GetComponent<Canvas>();
        if (!nested || (nested->IsEnabled() && !nested->OverridesSorting())) {
            Visit(*child);
        }
    }
}

void DrawOrder::Draw(const View& view, Batcher& batcher, float alpha) const {
    constexpr float FAR = 1e9f;
    Painter{view, batcher}.Paint(m_entries, alpha, {{-FAR, -FAR}, {FAR, FAR}});
}

} // namespace vusk::engine
