/*
 * Keeps a drawable in the queue it is sorted in. Enabling, disabling and a change of parent all
 * lead to Requeue, which looks the queue up afresh and moves the drawable only when the answer
 * differs.
 */
#include "engine/render/Drawable.h"

#include "engine/content/Type.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"

namespace vusk::engine {
namespace {

struct DrawableCount {
    std::uint64_t made = 0;
};

DrawQueue& QueueFor(const Drawable& drawable) {
    for (const Node* node = &drawable.GetNode(); node; node = node->Parent()) {
        SortingGroup* group = node->GetComponent<SortingGroup>();
        // A group must not join the queue that it holds itself, so for a group the search goes on
        // to its ancestors.
        if (group && group != &drawable && group->IsActiveAndEnabled()) {
            return group->Members();
        }
    }
    return Global<RenderSystem>().Queue();
}

} // namespace

void Drawable::Describe(Type<Drawable>& type) {
    type.Base<Component>().Field("sortingLayer", &Drawable::m_sortingLayer).Field("order", &Drawable::m_sortingOrder);
}

// No two drawables share a number, which settles ties in the sorting.
Drawable::Drawable() : m_serial(Global<DrawableCount>().made++) {}

bool Drawable::ShowsIn(const View& view) const {
    return view.camera && view.SeesLayer(GetNode().Layer());
}

void Drawable::Requeue() {
    DrawQueue* queue = IsActiveAndEnabled() ? &QueueFor(*this) : nullptr;
    if (queue == m_queue) {
        return;
    }
    if (m_queue) {
        m_queue->Remove(*this);
    }
    m_queue = queue;
    if (m_queue) {
        m_queue->Add(*this);
    }
}

} // namespace vusk::engine
