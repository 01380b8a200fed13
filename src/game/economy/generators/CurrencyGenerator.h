#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "game/economy/generators/CurrencyGeneratorDefinition.h"
#include "game/economy/generators/CurrencyGeneratorLevelDefinition.h"
#include "game/economy/multipliers/MultiplierCollection.h"

namespace vusk::game {

class CurrencyGeneratorGroup;
class CurrencyGeneratorManager;

/// One room of the dungeon. Its count is the number of levels bought (0: not owned), and decides its price, its level
/// row and its output: every cycle pays BaseOutput * Count, times the value multipliers of the dungeon, the location,
/// its trophy and the room; the cycle is the base time halved once per level, shortened by the speed multipliers.
///
/// Owned by its location. It stores "Count" and "ElapsedTime" under "CG" and its three-digit identifier, and with them
/// the time of the save they belong to, so that a partial cycle is kept only when it matches the profile's time.
class CurrencyGenerator final : public Tracked {
public:
    using LevelRow = std::shared_ptr<const CurrencyGeneratorLevelDefinition>;

    CurrencyGenerator(CurrencyGeneratorManager& manager, CurrencyGeneratorGroup& group, int index);

    const CurrencyGeneratorDefinition* Definition() const { return m_definition.get(); }
    CurrencyGeneratorManager& Manager() const { return m_manager; }
    CurrencyGeneratorGroup& List() const { return m_group; }
    int Index() const { return m_index; }
    /// Also the room's row in the room table.
    int Identifier() const;
    std::string Name() const;
    const std::string& ProfileKey() const { return m_profileKey; }

    MultiplierCollection& ValueMultipliers() { return m_multipliers; }
    MultiplierCollection& SpeedMultipliers() { return m_speedMultipliers; }

    int Count() const { return m_count; }
    bool IsPurchased() const { return m_count > 0; }
    double CurrentPrice() const { return m_currentPrice; }
    const LevelRow& CurrentLevel() const { return m_currentLevel; }
    double BaseInterval() const { return m_currentBaseInterval; }
    double CurrentInterval() const { return m_effectiveInterval; }

    /// Raids switch off the rooms that raiders have reached; such a room's cycle pauses.
    bool IsActive() const { return m_isActive; }
    void SetActive(bool isActive) { m_isActive = isActive; }

    double AccumulatedTime() const { return m_accumulatedTime; }
    void SetAccumulatedTime(double seconds) { m_accumulatedTime = seconds; }
    /// How far the current cycle has run, from 0 to 1.
    double ElapsedIntervalPercentage() const;

    /// Gold per cycle before multipliers; 0 while inactive.
    double CurrentOutput() const;
    double OutputPerSecond() const;

    /// The one way the count changes. While loading it raises nothing and tells no one.
    void SetCount(int value, bool isLoading);
    void FireCountChangedEvents(int oldCount, const LevelRow& oldLevel);

    /// The sum of the prices of the next `amount` levels; that of one level for 1 or fewer.
    double GetPrice(std::int64_t amount) const;
    /// The same added up one level at a time. A starting price of -1 means CurrentPrice.
    double GetOldPrice(std::int64_t amount, double startingPrice = -1) const;

    /// The room before this one in its location is owned, and the gold covers `count` levels.
    bool CanPurchase(std::int64_t count) const;
    /// Adds levels that have already been paid for, and saves the room.
    void Purchase(int amount);
    /// The most levels that the gold covers, and their price; 1 and the price of one when not even one is covered.
    int GetMaxAfford(double& cost) const;

    /// Runs the room for `deltaTime` seconds that end at `currentTimestamp`, and gives the gold of the cycles that
    /// completed. Any length is paid in full; the rest of a cycle is carried over.
    double AddTime(double deltaTime, double currentTimestamp, MultiplierTypes filter);
    /// The gold of the whole cycles in `deltaTime`, without changing the room.
    double GetOutput(double deltaTime, double currentTimestamp, MultiplierTypes filter) const;
    double GetOutputForTimeframe(double amount, const MultiplierElapsedTimeFrame& timeFrame,
                                 MultiplierTypes filter) const;
    double Iterations(double deltaTime) const;

    double GetValueMultiplier(MultiplierTypes filter) const;
    double GetValueMultiplierForMoment(double timestamp, MultiplierTypes filter) const;
    /// The speeds of the three levels add up, each only when above 1: 2 and 3 give 5.
    double CalculateSpeedMultiplier(double timestamp, MultiplierTypes filter) const;
    double CalculateEffectiveInterval(double timestamp, MultiplierTypes filter) const;
    void ForceRefreshInterval(double timestamp, MultiplierTypes filter);
    double CalculateMultipliedOutput(MultiplierTypes filter) const;
    double CalculateMultipliedOutputForMoment(double timestamp, MultiplierTypes filter) const;
    double CalculateMultipliedOutputPerSecond(MultiplierTypes filter) const;
    double CalculateMultipliedOutputPerSecondForMoment(double timestamp, MultiplierTypes filter) const;
    void ClearFinishedMultipliers(double timestamp, MultiplierTypes filter);

    /// `savedAt` is the moment that the profile records with this save.
    void SaveProfile(DateTime savedAt);
    /// `lastSaveTime` is the moment that the profile recorded with its last save.
    void LoadProfile(DateTime lastSaveTime);
    void PostLoadProfile();
    /// Back to nothing bought. Raises nothing and writes nothing.
    void OnPrestige();

    Event<int, int> OnCountChanged;
    Event<const LevelRow&, const LevelRow&> OnLevelChanged;

private:
    void TakeLevel(const LevelRow& row);
    const class Wallet& Gold() const;

    std::shared_ptr<const CurrencyGeneratorDefinition> m_definition;
    CurrencyGeneratorManager& m_manager;
    CurrencyGeneratorGroup& m_group;
    int m_index;
    std::string m_profileKey;
    MultiplierCollection m_multipliers;
    MultiplierCollection m_speedMultipliers;
    double m_accumulatedTime = 0;
    bool m_isActive = true;
    int m_count = 0;
    double m_currentPrice = 0;
    double m_currentBaseInterval = 0;
    double m_effectiveInterval = 0;
    LevelRow m_currentLevel;
};

} // namespace vusk::game
