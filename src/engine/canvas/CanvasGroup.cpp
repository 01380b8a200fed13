/*
 * Answers what the groups on the way from a node to its root add up to, in alpha and in
 * interaction. Both are worked out from the tree on each call, so a new alpha needs no notice,
 * whereas selectables are told to refresh when interaction changes.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/content/Type.h"

namespace vusk::engine {

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable, &CanvasGroup::RefreshSelectables)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

float CanvasGroup::AlphaAt(const Node& node) {
    // Nested groups of 0.5 and 0.5 give 0.25, or 0.5 if the inner one ignores its parents.
    const float inherited = node.Parent() ? AlphaAt(*node.Parent()) : 1;
    const auto* group = node.GetLiveComponent<CanvasGroup>();
    return group ? group->Fade(inherited) : inherited;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    const auto* group = node.GetLiveComponent<CanvasGroup>();
    // The nearest group that forbids interaction or ignores its parents settles the matter. An
    // interactable group that ignores its parents therefore works even inside a disabled one.
    if (group && (!group->m_interactable || group->m_ignoreParentGroups)) {
        return group->m_interactable;
    }
    return !node.Parent() || AllowsInteraction(*node.Parent());
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (std::exchange(m_interactable, interactable) != interactable) {
        RefreshSelectables();
    }
}

void CanvasGroup::NotifyToggled() {
    Canvas::InvalidateOrder(GetNode());
    if (!m_interactable) {
        RefreshSelectables();
    }
}

void CanvasGroup::RefreshSelectables() {
    for (Selectable* selectable : GetNode().GetComponentsInChildren<Selectable>()) {
        selectable->RefreshState();
    }
}

} // namespace vusk::engine
