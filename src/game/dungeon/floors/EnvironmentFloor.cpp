/*
 * Handles taps on the entrance and supplies its raid anchors. TapRoom first lets the base put the
 * defender choice away, then offers the tap to presents, raiders and the raid timer, stopping at
 * the first that takes it. A manager that is absent counts as a miss.
 */
#include "game/dungeon/floors/EnvironmentFloor.h"

#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidTimerButton.h"
#include "game/raids/TapDamageManager.h"
#include "game/rewards/presents/PresentManager.h"

namespace vusk::game {

void EnvironmentFloor::Describe(engine::Type<EnvironmentFloor>& type) {
    type.Base<AFloor>().Field("roomUIContainer", &EnvironmentFloor::m_roomUIContainer);
}

game::RaidLocators* EnvironmentFloor::RaidLocators() {
    const auto* raids = EnvironmentManager::EnvironmentRaidManager();
    return raids ? raids->RaidLocators() : nullptr;
}

bool EnvironmentFloor::TapRaiders(engine::Vec2 screenPosition) {
    // A tap near a raider crossing this floor hurts it.
    const auto taps = ManagerCollection::Get<TapDamageManager>();
    // The namespace is needed because the method RaidLocators hides the class of that name in
    // here.
    const game::RaidLocators* locators = RaidLocators();
    // The -1 is the entrance's room index.
    return taps && locators && taps->TryTap({screenPosition.x, screenPosition.y, 0}, *locators, -1);
}

bool EnvironmentFloor::TapRoom(engine::Vec2 screenPosition) {
    // The result is ignored, as the base never takes the tap; the call is for its closing of the
    // defender choice.
    AFloor::TapRoom(screenPosition);
    // Couriers fly over the raiders' path, and take the tap first.
    if (const auto presents = ManagerCollection::Get<PresentManager>();
        presents && presents->PresentAreaTapped({screenPosition.x, screenPosition.y, 0})) {
        return true;
    }
    if (TapRaiders(screenPosition)) {
        return true;
    }
    RaidTimerButton* timer = EnvironmentManager::RaidTimer();
    return timer && timer->TryTappingRaidTimer(screenPosition);
}

} // namespace vusk::game
