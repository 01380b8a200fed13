#pragma once

#include "game/app/managers/ManagerCollection.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/LimitedTimeOfferManager.h"

// How the tutorial's steps and conditions reach the rest of the game.
namespace vusk::game::tutorial {

template <class T>
T* Manager() {
    return ManagerCollection::Get<T>().Get();
}

inline LimitedTimeOfferManager* Offers() {
    return Manager<LimitedTimeOfferManager>();
}

inline PVEEventRaidManager* EventRaids() {
    OnlineServiceManager* online = Manager<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

} // namespace vusk::game::tutorial
