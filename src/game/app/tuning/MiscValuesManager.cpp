/*
 * Holds the shared timer values, which are null until LoadData has filled them through the given
 * loader, and checks the built-in ones separately.
 */
#include "game/app/tuning/MiscValuesManager.h"

#include "game/app/data/DataLoaders.h"

namespace vusk::game {
namespace {

constexpr std::string_view TABLE = "Data/TimerValuesDatabase";

} // namespace

const TimerValues& MiscValuesManager::GetTimerValues() const {
    if (!m_timerValues) {
        throw std::logic_error("No timer values have been loaded");
    }
    return *m_timerValues;
}

void MiscValuesManager::LoadData(IDataLoader& loader) {
    loader.Load(TABLE, m_timerValues);
}

void MiscValuesManager::CheckContent() const {
    const auto timers = ResourceDataLoader().Load<TimerValues>(TABLE);
    // The null test comes first because the rest reads through the pointer. One bad wait is
    // enough: 180, 0 and 60 seconds have a minimum of 0, which throws.
    if (!timers ||
        std::min({timers->FreeChestSeconds(), timers->EnergyRefillSeconds(), timers->IVIWheelSeconds()}) <= 0) {
        throw std::runtime_error("The free chest, the energy refill and the wheel each need a time");
    }
}

} // namespace vusk::game
