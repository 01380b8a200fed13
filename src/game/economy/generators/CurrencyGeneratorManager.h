#pragma once

#include "base/Event.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/economy/multipliers/MultiplierCollection.h"

namespace vusk::game {

/// Owns the locations, and turns time into gold.
// TODO(economy): the rooms.
class CurrencyGeneratorManager final : public SingletonInstance<CurrencyGeneratorManager> {
public:
    double LastAddTimeGain() const { return 0; }
    /// Rooms owned, over all locations.
    int GeneratorsUnlocked() const { return 0; }
    /// The sum of the current level of every room.
    int CalculateTotalRoomLevel() const { return 0; }
    /// Every location gives up its rooms.
    void OnPrestige() {}

    /// The multipliers of the whole dungeon.
    MultiplierCollection& ValueMultipliers() { return m_valueMultipliers; }
    MultiplierCollection& SpeedMultipliers() { return m_speedMultipliers; }
    void RemoveMultipler(const MultiplierCollection::Multiplier& multiplier) {
        m_valueMultipliers.Remove(multiplier);
        m_speedMultipliers.Remove(multiplier);
    }
    void ClearFinishedMultipliers(double timestamp, MultiplierTypes filter) {
        m_valueMultipliers.ClearFinishedMultipliers(timestamp, filter);
        m_speedMultipliers.ClearFinishedMultipliers(timestamp, filter);
    }
    void NotifyMultipliersHaveChanged() { OnMultipliersChanged.Raise(); }

    Event<> OnMultipliersChanged;

private:
    MultiplierCollection m_valueMultipliers;
    MultiplierCollection m_speedMultipliers;
};

} // namespace vusk::game
