#include "game/dungeon/floors/EnvironmentFloor.h"

#include "engine/scene/Node.h"

namespace vusk::game {

void EnvironmentFloor::Describe(engine::Type<EnvironmentFloor>& type) {
    type.Base<AFloor>().Field("roomUIContainer", &EnvironmentFloor::m_roomUIContainer);
}

bool EnvironmentFloor::TapRaiders(engine::Vec2 /*screenPosition*/) {
    // TODO(raids): there are no raiders to tap yet.
    return false;
}

bool EnvironmentFloor::TapRoom(engine::Vec2 screenPosition) {
    AFloor::TapRoom(screenPosition);
    // TODO(rewards): presents and the raid timer take their taps here once they exist.
    return TapRaiders(screenPosition);
}

} // namespace vusk::game
