/*
 * Measures nodes for layout and finds the node from which a change must be laid out. MeasureNode
 * merges what a node's live layout elements ask for, one Vote per number. MarkLayoutDirty queues
 * work with the global CanvasSystem, while RebuildLayout hands it the node directly.
 */
#include "engine/canvas/layout/Layout.h"

#include "engine/Global.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/layout/LayoutElement.h"

#include <limits>

namespace vusk::engine {
namespace {

/// The strongest of the requests for one number.
struct Vote {
    int priority = std::numeric_limits<int>::min();
    float value = 0;

    void Cast(int voterPriority, float request) {
        // A negative request abstains. Priority is compared first and size only on a tie: 50 at
        // priority 1 beats 200 at priority 0, but loses to 80 at priority 1.
        if (request >= 0 && std::pair(voterPriority, request) > std::pair(priority, value)) {
            *this = {voterPriority, request};
        }
    }
};

bool IsGroup(const Node* node) {
    return node && node->GetLiveComponent<ILayoutGroup>();
}

} // namespace

LayoutSize MeasureNode(const Node& node, int axis) {
    Vote min;
    Vote preferred;
    Vote flexible;
    node.ForEachLiveComponent<ILayoutElement>([&](ILayoutElement& element) {
        const LayoutSize size = element.Measure(axis);
        min.Cast(element.LayoutPriority(), size.min);
        preferred.Cast(element.LayoutPriority(), size.preferred);
        flexible.Cast(element.LayoutPriority(), size.flexible);
    });
    // Min and preferred may be won by different components, so preferred is raised to min where it
    // falls short.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool IgnoresLayout(const Node& node) {
    const auto* element = node.GetComponent<LayoutElement>();
    return element && element->IsEnabled() && element->IgnoreLayout();
}

void MarkLayoutDirty(Node& node) {
    Node* root = &node;
    // Climbs only while the direct parent is a group; a plain node in between ends the chain.
    while (IsGroup(root->Parent())) {
        root = root->Parent();
    }
    if (IsGroup(root) || root->GetLiveComponent<ILayoutFitter>()) {
        Global<CanvasSystem>().QueueLayout(*root);
    }
}

void RebuildLayout(Node& node) {
    Global<CanvasSystem>().LayOut(node);
}

void LayoutWidget::OnEnable() {
    Widget::OnEnable();
    MarkLayoutDirty(GetNode());
}

} // namespace vusk::engine
