/*
 * Stores its waits in minutes and hands nearly all of them out in seconds. The skip costs are per
 * second, so they can be multiplied by such a wait without conversion.
 */
#pragma once

#include "engine/content/Type.h"

namespace vusk::game {

/// The waits that several features share, and what it costs in gems to skip them.
class TimerValues {
public:
    static void Describe(engine::Type<TimerValues>& type);

    // Whole minutes become whole seconds: 3 gives 180. The product is an int, so with 32 bits the
    // stored value must not exceed 35,791,394 minutes.
    int FirstTimeOfferSeconds() const { return m_firstTimeOfferTimeMinutes * MINUTE; }
    int FreeChestSeconds() const { return m_freeChestCooldownTimeMinutes * MINUTE; }
    int EnergyRefillSeconds() const { return m_pvpEnergyRefillMinutes * MINUTE; }
    int OfferPopupsPerSession() const { return m_offerPopupsPerSession; }

    float ReviveSkipCostPerSecond() const { return m_reviveSkipCostPerSecond; }
    float AIRaidSkipCostPerSecond() const { return m_aiRaidSkipCostPerSecond; }
    float TrapRechargeCostPerSecond() const { return m_trapRechargeCostPerSecond; }

    int IVIWheelSeconds() const { return m_iviWheelActivatedTimeMinutes * MINUTE; }
    int IVIWheelMaximumSeconds() const { return m_iviWheelMaximumTimeMinutes * MINUTE; }
    int IviWheelGemCost() const { return m_iviWheelGemCost; }
    // The exception among the times: it stays in minutes and may have a fraction, so 1.5 means 90
    // seconds and the caller has to convert it.
    float IviWheelFreeSpinTimerMins() const { return m_iviWheelFreeSpinTimerMins; }

private:
    static constexpr int MINUTE = 60;

    int m_firstTimeOfferTimeMinutes = 0;
    // The default of 0 is not valid content for this wait, nor for the wheel's activated time or
    // the energy refill: MiscValuesManager demands more than 0 for each.
    int m_freeChestCooldownTimeMinutes = 0;
    float m_reviveSkipCostPerSecond = 0;
    int m_iviWheelActivatedTimeMinutes = 0;
    float m_aiRaidSkipCostPerSecond = 0;
    int m_pvpEnergyRefillMinutes = 0;
    float m_trapRechargeCostPerSecond = 0;
    int m_offerPopupsPerSession = 0;
    int m_iviWheelGemCost = 0;
    float m_iviWheelFreeSpinTimerMins = 0;
    int m_iviWheelMaximumTimeMinutes = 0;
};

} // namespace vusk::game
