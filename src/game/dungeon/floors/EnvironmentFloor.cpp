#include "game/dungeon/floors/EnvironmentFloor.h"

#include "engine/scene/Node.h"
#include "game/raids/RaidTimerButton.h"

namespace vusk::game {

void EnvironmentFloor::Describe(engine::Type<EnvironmentFloor>& type) {
    type.Base<AFloor>()
        .Field("roomUIContainer", &EnvironmentFloor::m_roomUIContainer)
        .Field("raidTimer", &EnvironmentFloor::m_raidTimer);
}

bool EnvironmentFloor::TapRaiders(engine::Vec2 /*screenPosition*/) {
    // TODO(raids): there are no raiders to tap yet.
    return false;
}

bool EnvironmentFloor::TapRoom(engine::Vec2 screenPosition) {
    AFloor::TapRoom(screenPosition);
    // TODO(rewards): presents take their taps here first once they exist.
    if (TapRaiders(screenPosition)) {
        return true;
    }
    return m_raidTimer && m_raidTimer->TryTappingRaidTimer(screenPosition);
}

} // namespace vusk::game
