#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// Hands drags that begin on a room, or anywhere on the tower's scenery, to the dungeon's scroll view, so that the
/// tower scrolls wherever the finger lands; a tap stays a tap. Without a dungeon it lets drags fall.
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
