#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "game/dungeon/floors/IFloor.h"

namespace vusk::game {

/// What the entrance and the rooms share as floors. A tap on the floor's tap area (a HitArea below it that nothing
/// nearer takes) reaches TapRoom with the tap's screen position.
class AFloor : public engine::Component, public IFloor, public engine::IClickHandler {
public:
    static void Describe(engine::Type<AFloor>& type);

    engine::Node* DamageNumberContainer() override { return &GetNode(); }

    /// Raiders come first; false when nothing is hit.
    virtual bool TapRaiders(engine::Vec2 screenPosition) = 0;
    /// Puts the defender choice away. The base takes no tap.
    virtual bool TapRoom(engine::Vec2 screenPosition);

    void OnRoomTapped() { TapRoom({}); }
    void OnRoomTapped(engine::Vec2 screenPosition) { TapRoom(screenPosition); }

    void OnPointerClick(const engine::PointerEvent& event) override { OnRoomTapped(event.position); }
};

} // namespace vusk::game
