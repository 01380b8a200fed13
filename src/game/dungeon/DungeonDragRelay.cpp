/*
 * Passes the four drag events on to the dungeon's scroll view, each as a copy without world
 * cameras. An event is dropped when there is no view to take it.
 */
#include "game/dungeon/DungeonDragRelay.h"

#include "game/dungeon/EnvironmentManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"

namespace vusk::game {

namespace {

// Looked up anew for each event instead of being kept, so a view that has been disabled, as for
// room zero, gets no more drags.
SproingyScrollRect* Target() {
    const auto dungeon = EnvironmentManager::Instance();
    SproingyScrollRect* scroll = dungeon ? dungeon->ScrollRect() : nullptr;
    return scroll && scroll->IsActiveAndEnabled() ? scroll : nullptr;
}

} // namespace

engine::PointerEvent DungeonDragRelay::OnScreen(const engine::PointerEvent& event) {
    // The caller's event stays untouched, since its cameras still matter to anyone else who
    // handles it.
    engine::PointerEvent copy = event;
    copy.hit.camera = nullptr;
    copy.pressHit.camera = nullptr;
    return copy;
}

void DungeonDragRelay::OnPotentialDrag(const engine::PointerEvent& event) {
    if (auto* scroll = Target()) {
        scroll->OnPotentialDrag(OnScreen(event));
    }
}

void DungeonDragRelay::OnBeginDrag(const engine::PointerEvent& event) {
    if (auto* scroll = Target()) {
        scroll->OnBeginDrag(OnScreen(event));
    }
}

void DungeonDragRelay::OnDrag(const engine::PointerEvent& event) {
    if (auto* scroll = Target()) {
        scroll->OnDrag(OnScreen(event));
    }
}

void DungeonDragRelay::OnEndDrag(const engine::PointerEvent& event) {
    if (auto* scroll = Target()) {
        scroll->OnEndDrag(OnScreen(event));
    }
}

} // namespace vusk::game
