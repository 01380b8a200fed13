#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// Hands the drags of everything below it to the dungeon's scroll view. It sits on the dungeon itself, so that the
/// tower scrolls wherever the finger lands, and a touch on anything in the dungeon stops a gliding tower, which leaves
/// what lay under the finger there for the tap; a tap stays a tap. Without a dungeon it lets drags fall.
class DungeonDragRelay final : public engine::Component, public engine::IDragHandler {
public:
    void OnPotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    /// The scroll view lies on a screen canvas, where the event's world camera means nothing.
    static engine::PointerEvent OnScreen(const engine::PointerEvent& event);
};

} // namespace vusk::game
