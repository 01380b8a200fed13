/*
 * Ties the names of the timer values to the private members that hold them, in the units in which
 * they are stored.
 */
#include "game/app/tuning/TimerValues.h"

namespace vusk::game {

// The class has no setters, so a member left out here would keep its default of 0. For the free
// chest, the energy refill and the wheel's activated time that fails MiscValuesManager's content
// check; the other values are not checked there.
void TimerValues::Describe(engine::Type<TimerValues>& type) {
    type.Field("firstTimeOfferTimeMinutes", &TimerValues::m_firstTimeOfferTimeMinutes)
        .Field("freeChestCooldownTimeMinutes", &TimerValues::m_freeChestCooldownTimeMinutes)
        .Field("reviveSkipCostPerSecond", &TimerValues::m_reviveSkipCostPerSecond)
        .Field("iviWheelActivatedTimeMinutes", &TimerValues::m_iviWheelActivatedTimeMinutes)
        .Field("aiRaidSkipCostPerSecond", &TimerValues::m_aiRaidSkipCostPerSecond)
        .Field("pvpEnergyRefillMinutes", &TimerValues::m_pvpEnergyRefillMinutes)
        .Field("trapRechargeCostPerSecond", &TimerValues::m_trapRechargeCostPerSecond)
        .Field("offerPopupsPerSession", &TimerValues::m_offerPopupsPerSession)
        .Field("iviWheelGemCost", &TimerValues::m_iviWheelGemCost)
        .Field("iviWheelFreeSpinTimerMins", &TimerValues::m_iviWheelFreeSpinTimerMins)
        .Field("iviWheelMaximumTimeMinutes", &TimerValues::m_iviWheelMaximumTimeMinutes);
}

} // namespace vusk::game
