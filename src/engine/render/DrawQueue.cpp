#include "engine/render/DrawQueue.h"

#include "engine/Diagnostics.h"
#include "engine/render/Batcher.h"
#include "engine/render/Drawable.h"

namespace vusk::engine {

void DrawQueue::Remove(const Drawable& drawable) {
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.drawable == &drawable; });
}

std::vector<Drawable*> DrawQueue::Members() const {
    std::vector<Drawable*> members;
    for (const Entry& entry : m_entries) {
        members.push_back(entry.drawable);
    }
    return members;
}

void DrawQueue::Draw(const View& view, Batcher& batcher) {
    // Every camera draws the queue, and a group's queue is drawn for every camera that shows the group.
    if (m_sortedFor != batcher.ListNumber()) {
        Sort();
        m_sortedFor = batcher.ListNumber();
    }
    for (const Entry& entry : m_entries) {
        try {
            if (entry.drawable->ShowsIn(view)) {
                entry.drawable->Draw(view, batcher);
            }
        } catch (const std::exception& exception) {
            batcher.PopAllClips();
            LogException(exception, "drawing " + entry.drawable->GetNode().Path());
        }
    }
}

void DrawQueue::Sort() {
    // The keys are made again and checked for order in one pass rather than two: in most frames they are still in
    // order, and nothing more is done.
    bool inOrder = true;
    const Key* previous = nullptr;
    for (auto& [key, drawable] : m_entries) {
        // A depth that is not a number would leave the keys without an order, which std::sort does not survive.
        const float z = drawable->GetNode().Position().z;
        key = {static_cast<int>(drawable->m_sortingLayer), drawable->m_sortingOrder, std::isnan(z) ? 0 : -z,
               drawable->m_serial};
        inOrder = inOrder && !(previous && key < *previous);
        previous = &key;
    }
    if (!inOrder) {
        std::ranges::sort(m_entries, std::less(), &Entry::key);
    }
}

} // namespace vusk::engine
