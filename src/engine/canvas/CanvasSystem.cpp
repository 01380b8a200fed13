/*
 * Brings all canvases up to date in a fixed order: fit them to the screen, run the layouts, then
 * rebuild the meshes, which need the final sizes. Work arrives in queues of weak references, and
 * each pass takes a whole queue, so whatever is queued meanwhile waits for the next pass.
 * Observers are called before and after the first round of layouts, and a second round handles
 * what they changed. Glyphs missing from the atlas are gathered during a mesh pass and drawn at
 * its end.
 */
#include "engine/canvas/CanvasSystem.h"

#include "base/ScopeExit.h"
#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "engine/WorkTimes.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/canvas/text/TextGraphic.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {
namespace {

/// One rebuild can call for another. Layouts that never settle go on in the next frame rather than hang this one.
constexpr int MAX_PASSES = 8;

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::ranges::none_of(list, [&](const Ref<T>& known) { return known.Get() == &item; })) {
        list.emplace_back(item);
    }
}

template <class T, class Function>
void ForEachAlive(const std::vector<Ref<T>>& list, std::string_view what, Function function) {
    for (const Ref<T>& entry : list) {
        // An earlier call in this loop may have destroyed the item, so each reference is checked
        // just before its use.
        if (T* item = entry.Get()) {
            Guarded(what, [&] { std::invoke(function, *item); });
        }
    }
}

template <class T>
const std::vector<T>& Take(std::vector<T>& queue, std::vector<T>& current) {
    current.clear();
    // Callbacks may add to the queue while the taken list is being walked. Swapping keeps the two
    // apart, so no iterator is invalidated, and both vectors keep their memory for reuse.
    current.swap(queue);
    return current;
}

void LayOutAxis(Node& node, int axis) {
    // A node settles its own size first, because its groups share out that size among the
    // children. The children follow only once they have been placed, and the descent ends at a
    // node without a group.
    node.ForEachLiveComponent<ILayoutFitter>([axis](ILayoutFitter& fitter) { fitter.FitSelf(axis); });
    if (node.GetLiveComponent<ILayoutGroup>()) {
        node.ForEachLiveComponent<ILayoutGroup>([axis](ILayoutGroup& group) { group.PlaceChildren(axis); });
        for (int i = 0; i < node.ChildCount(); ++i) {
            LayOutAxis(node.Child(i), axis);
        }
    }
}

void RefreshGlyphs() {
    if (auto* atlas = FindGlobal<GlyphAtlas>(); atlas && atlas->Refresh()) {
        for (TextGraphic* text : Scenes::FindComponents<TextGraphic>(Search::All)) {
            Guarded("OnGlyphsRebuilt", [text] { text->OnGlyphsRebuilt(); });
        }
    }
}

} // namespace

void CanvasSystem::Update() {
    // A call made from within an update, such as from an observer, returns at once instead of
    // taking the queues that are being worked on.
    if (std::exchange(m_isUpdating, true)) {
        return;
    }
    const ScopeExit done([this] { m_isUpdating = false; });

    // By index, since a widget that hears of a new size may enable a canvas.
    for (std::size_t i = 0; i < m_canvases.size(); ++i) {
        Guarded("fitting a canvas", [&] { m_canvases[i]->FitToScreen(); });
    }
    // Taking the list empties it, so an observer must call Observe again to be heard in the next
    // update. One that is added during these calls also waits until then.
    ForEachAlive(Take(m_observers, m_currentObservers), "BeforeLayout", &ILayoutObserver::BeforeLayout);
    UpdateLayouts();
    ForEachAlive(m_currentObservers, "AfterLayout", &ILayoutObserver::AfterLayout);
    // AfterLayout may have queued layouts, which must be finished before the meshes are made from
    // their sizes.
    UpdateLayouts();
    UpdateMeshes();
}

void CanvasSystem::UpdateLayouts() {
    const WorkTimes::Span timed(Global<WorkTimes>().layingOut);
    for (int pass = 0; pass < MAX_PASSES && !m_layouts.empty(); ++pass) {
        ForEachAlive(Take(m_layouts, m_currentLayouts), "layout", [this](Node& root) { LayOut(root); });
    }
}

void CanvasSystem::UpdateMeshes() {
    const WorkTimes::Span timed(Global<WorkTimes>().makingMeshes);
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        // This comes before the check for an empty queue, since texts told of rebuilt glyphs may
        // queue their meshes.
        RefreshGlyphs();
        if (m_meshes.empty()) {
            return;
        }
        m_meshCount += std::ssize(m_meshes);
        GlyphAtlas* atlas = FindGlobal<GlyphAtlas>();
        if (!atlas) {
            ForEachAlive(Take(m_meshes, m_currentMeshes), "making a mesh", &Graphic::RebuildMesh);
            continue;
        }
        // The glyphs that the meshes lack are drawn together after them, on several threads, and the texts that
        // lacked one are made again in the next pass.
        atlas->StartGathering();
        ForEachAlive(Take(m_meshes, m_currentMeshes), "making a mesh", [atlas](Graphic& graphic) {
            const std::int64_t gathered = atlas->GatheredCount();
            graphic.RebuildMesh();
            // A count that rose from 5 to 7 during the rebuild means that this graphic lacked two
            // glyphs. Marking it dirty queues it for the next pass, by which time they have been
            // drawn.
            if (atlas->GatheredCount() != gathered) {
                graphic.MarkMeshDirty();
            }
        });
        atlas->DrawGathered();
    }
}

void CanvasSystem::Observe(ILayoutObserver& observer) {
    AddOnce(m_observers, observer);
}

void CanvasSystem::Forget(ILayoutObserver& observer) {
    std::erase_if(m_observers, [&](const Ref<ILayoutObserver>& known) { return known.Get() == &observer; });
}

void CanvasSystem::QueueMesh(Graphic& graphic) {
    // There is no search for duplicates here, so a graphic queued twice is also rebuilt twice.
    m_meshes.emplace_back(graphic);
}

void CanvasSystem::QueueLayout(Node& root) {
    // A layout resizes its own members, which is no reason to run it again.
    if (std::ranges::find(m_rootsInProgress, &root) == m_rootsInProgress.end()) {
        AddOnce(m_layouts, root);
    }
}

void CanvasSystem::LayOut(Node& root) {
    // While the root is on this list, QueueLayout ignores requests for it; other roots can still
    // be queued and run in the next pass.
    m_rootsInProgress.push_back(&root);
    const ScopeExit done([this] { m_rootsInProgress.pop_back(); });
    ++m_layoutCount;
    // Widths are settled for the whole tree before any height, because a height can depend on a
    // width, as with wrapped text.
    LayOutAxis(root, HORIZONTAL);
    LayOutAxis(root, VERTICAL);
}

} // namespace vusk::engine
