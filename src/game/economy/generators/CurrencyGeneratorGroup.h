#pragma once

#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/raids/IRaidEnvironment.h"

namespace vusk::game {

class TrophyManager;

/// A location: a column of rooms with its own multipliers and trophy. The first location is owned from the start;
/// the others are bought, and stay bought until a prestige. Owned by the manager; it stores "IsPurchased" under "CGL"
/// and its three-digit index.
///
/// A location that is not bought produces nothing, whatever its rooms hold.
class CurrencyGeneratorGroup final : public IRaidEnvironment {
public:
    CurrencyGeneratorGroup(CurrencyGeneratorManager& manager, int index);
    CurrencyGeneratorGroup(const CurrencyGeneratorGroup&) = delete;
    CurrencyGeneratorGroup& operator=(const CurrencyGeneratorGroup&) = delete;

    CurrencyGeneratorManager& Manager() const { return m_manager; }
    int Index() const override { return m_index; }
    const std::string& Key() const { return m_key; }
    const CurrencyGeneratorGroupDefinition* Definition() const { return m_definition.get(); }
    MultiplierCollection& ValueMultipliers() { return m_multipliers; }
    MultiplierCollection& SpeedMultipliers() { return m_speedMultipliers; }
    const std::vector<std::unique_ptr<CurrencyGenerator>>& Generators() const { return m_generators; }

    bool IsPurchased() const { return m_isPurchased; }
    void SetPurchased(bool isPurchased) { m_isPurchased = isPurchased; }

    void SaveProfile(DateTime savedAt);
    void SavePurchaseFlag();
    void LoadProfile(DateTime lastSaveTime);
    void PostLoadProfile();
    void OnPrestige();

    double AddTime(double deltaTime, double timestamp, MultiplierTypes filter);
    double CalculateMultipliedOutputPerSecondForMoment(double timestamp, MultiplierTypes filter) const;
    /// What the rooms would make in that time, without changing them.
    double CalculateOutputOverTime(double deltaSeconds, double timestamp, MultiplierTypes filter) const;
    /// Before multipliers, whether bought or not.
    double OutputPerSecond() const;

    /// Null outside the location.
    CurrencyGenerator* GetGenerator(int index) const;

    /// The gold covers the location's price. Paying is the caller's business.
    bool CanAfford() const;
    /// Marks the location bought, once.
    void Purchase();

    CurrencyGeneratorRarity LowestGeneratorRarity() const;
    void ClearFinishedMultipliers(double timestamp, MultiplierTypes filter);
    double GetTrophyMultiplier() const;
    int CountUpgrades() const;
    int CountUnlockedGenerators() const;

    // What raids need of a location. Room -1 is where raiders stand before the first room.
    int RoomsUnlockedCount() const override { return CountUnlockedGenerators(); }
    bool FloorIsUnlocked(int roomIndex) const override;

private:
    std::shared_ptr<const CurrencyGeneratorGroupDefinition> m_definition;
    std::string m_key;
    int m_index;
    CurrencyGeneratorManager& m_manager;
    std::vector<std::unique_ptr<CurrencyGenerator>> m_generators;
    MultiplierCollection m_multipliers;
    MultiplierCollection m_speedMultipliers;
    engine::Ref<TrophyManager> m_trophyManager;
    bool m_isPurchased = false;
};

} // namespace vusk::game
