#include "game/dungeon/floors/AFloor.h"

namespace vusk::game {

void AFloor::Describe(engine::Type<AFloor>& type) {
    type.Action("OnRoomTapped", static_cast<void (AFloor::*)()>(&AFloor::OnRoomTapped));
}

bool AFloor::TapRoom(engine::Vec2 /*screenPosition*/) {
    // TODO(collectables): hide the defender choice once there is one to hide.
    return false;
}

} // namespace vusk::game
