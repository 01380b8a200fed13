#include "game/dungeon/floors/EnvironmentFloor.h"

#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidTimerButton.h"
#include "game/raids/TapDamageManager.h"

namespace vusk::game {

void EnvironmentFloor::Describe(engine::Type<EnvironmentFloor>& type) {
    type.Base<AFloor>()
        .Field("roomUIContainer", &EnvironmentFloor::m_roomUIContainer)
        .Field("raidTimer", &EnvironmentFloor::m_raidTimer);
}

bool EnvironmentFloor::TapRaiders(engine::Vec2 screenPosition) {
    // A tap near a raider crossing this floor hurts it.
    const auto taps = ManagerCollection::Get<TapDamageManager>();
    const auto* locators = GetComponentInChildren<RaidLocators>(engine::Search::All);
    return taps && locators && taps->TryTap({screenPosition.x, screenPosition.y, 0}, *locators, -1);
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
