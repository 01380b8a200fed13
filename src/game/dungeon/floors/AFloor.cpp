/*
 * Gives floors their shared answer to a tap: close the defender choice and report the tap as not
 * taken, so an overriding floor can go on to its own targets.
 */
#include "game/dungeon/floors/AFloor.h"

#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/EnvironmentUI.h"

namespace vusk::game {

void AFloor::Describe(engine::Type<AFloor>& type) {
    // OnRoomTapped is overloaded, and the cast picks the version without a position.
    type.Action("OnRoomTapped", static_cast<void (AFloor::*)()>(&AFloor::OnRoomTapped));
}

bool AFloor::TapRoom(engine::Vec2 /*screenPosition*/) {
    if (EnvironmentUI* ui = EnvironmentManager::UI()) {
        ui->HideDefenderSelect();
    }
    return false;
}

} // namespace vusk::game
