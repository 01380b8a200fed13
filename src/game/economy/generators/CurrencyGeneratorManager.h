#pragma once

#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IUpdatable.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class Wallet;

/// The idle economy: it builds the locations and their rooms from the tables, turns each frame and each absence into
/// gold for the gold wallet, holds the dungeon-wide multipliers, counts what has been bought, and announces purchases,
/// rarity rises and changes of multipliers. A prestige resets it.
///
/// Steps before both the tables and the profile have loaded are ignored. It never queues itself for saving: a room or
/// location writes itself when bought, and everything is written whenever the whole profile is.
class CurrencyGeneratorManager final : public SingletonInstance<CurrencyGeneratorManager>,
                                       public IProfileDelegate,
                                       public IUpdatable,
                                       public IDataLoadable {
public:
    using LevelRow = CurrencyGenerator::LevelRow;
    using RoomLevels = std::vector<std::vector<int>>;

    static constexpr std::string_view ROOM_TABLE = "Data/CurrencyGeneratorDatabase";
    static constexpr std::string_view LEVEL_TABLE = "Data/CurrencyGeneratorLevelDatabase";
    static constexpr std::string_view LOCATION_TABLE = "Data/CurrencyGeneratorGroupDatabase";

    CurrencyGeneratorManager();
    ~CurrencyGeneratorManager() override;

    void LoadData(IDataLoader& loader) override;

    std::string Id() const override { return "CurrencyGeneratorManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;
    /// Pays a step of `deltaTime` seconds that ends at `timestamp` into the gold wallet.
    void AddTime(double timestamp, double deltaTime, MultiplierTypes filter);
    /// The gold of the latest step: after an absence, what the absence paid.
    double LastAddTimeGain() const { return m_lastAddTimeGain; }

    bool IsDataLoaded() const { return m_dataLoaded; }
    bool IsProfileLoaded() const { return m_profileLoaded; }

    const CurrencyGeneratorDatabase* GetCurrencyGeneratorDatabase() const { return m_generatorDatabase.get(); }
    const CurrencyGeneratorGroupDatabase* GetCurrencyGeneratorGroupDatabase() const {
        return m_generatorGroupDatabase.get();
    }
    const CurrencyGeneratorLevelDatabase* GetCurrencyGeneratorLevelDatabase() const {
        return m_generatorLevelDatabase.get();
    }

    int MaxGeneratorGroups() const { return m_maxGeneratorGroups; }
    int MaxGeneratorsPerGroup() const { return m_maxGeneratorsPerGroup; }
    int TotalUpgrades() const { return m_totalUpgrades; }
    int GeneratorsUnlocked() const { return m_generatorsUnlocked; }
    /// Locations bought, counted from the first up to the first gap.
    int GeneratorGroupsUnlocked() const { return m_generatorGroupsUnlocked; }

    /// Null outside the tables.
    CurrencyGeneratorGroup* GetCurrencyGeneratorGroup(int index) const;
    CurrencyGenerator* GetGenerator(int locationIndex, int roomIndex) const;
    const std::vector<std::unique_ptr<CurrencyGeneratorGroup>>& Groups() const { return m_generatorGroups; }

    /// The level row for a count: the last row whose Count it reaches, and the last row below the first.
    LevelRow GetLevel(int count) const;

    bool IsGeneratorOwned(int locationIndex, int roomIndex) const;
    bool IsGeneratorsInGroupPurchased(int locationIndex) const;
    double TotalUnmultipliedOutputPerSecond() const;
    double CalculateTotalMultipliedOutputPerSecond(MultiplierTypes filter) const;
    double CalculateTotalMultipliedOutputPerSecond(double timestamp, MultiplierTypes filter) const;
    double CalculateOutputOverTime(double deltaTime, double timestamp, MultiplierTypes filter) const;
    /// The sum of every room's level number.
    int CalculateTotalRoomLevel() const;
    /// Each room's level number, by location and room, for the game server. The same table each time.
    const RoomLevels& SaveUserState();

    void GeneratorPurchased(CurrencyGenerator& room, int amount, int oldCount, int newCount);
    void CurrencyGeneratorGroupPurchased(int index);
    void NotifyRoomLevelChanged(CurrencyGenerator& room, const LevelRow& oldLevel);
    void NotifyRoomRarityChanged(CurrencyGenerator& room, CurrencyGeneratorRarity oldRarity,
                                 CurrencyGeneratorRarity newRarity);
    void GatherGeneratorStats();
    void CalculateOwnedGeneratorGroups();

    MultiplierCollection& ValueMultipliers() { return m_multipliers; }
    MultiplierCollection& SpeedMultipliers() { return m_speedMultipliers; }
    void RemoveMultipler(const MultiplierCollection::Multiplier& multiplier);
    void ClearFinishedMultipliers(MultiplierTypes filter);
    void ClearFinishedMultipliers(double timestamp, MultiplierTypes filter);
    /// A listener that throws is logged, and the exception goes no further.
    void NotifyMultipliersHaveChanged();

    /// Every room back to nothing, only the first location bought. Writes nothing and raises nothing.
    void OnPrestige();

    Wallet& Gold() const;

    void CheckContent() const override;
    /// Throws unless the tables keep the rules that the code relies on.
    static void CheckTables(IDataLoader& loader);

    Event<CurrencyGenerator&, int> OnGeneratorPurchased;
    Event<int> OnGeneratorGroupPurchased;
    Event<> OnMultipliersChanged;
    Event<CurrencyGenerator&, CurrencyGeneratorRarity, CurrencyGeneratorRarity> OnRoomRarityChanged;

private:
    void OnApplicationFocus(bool hasFocus) override { m_applicationActive = hasFocus; }

    std::shared_ptr<const CurrencyGeneratorDatabase> m_generatorDatabase;
    std::shared_ptr<const CurrencyGeneratorGroupDatabase> m_generatorGroupDatabase;
    std::shared_ptr<const CurrencyGeneratorLevelDatabase> m_generatorLevelDatabase;
    std::vector<std::unique_ptr<CurrencyGeneratorGroup>> m_generatorGroups;
    MultiplierCollection m_multipliers{this};
    MultiplierCollection m_speedMultipliers{this};
    int m_totalUpgrades = 0;
    int m_maxGeneratorGroups = 0;
    int m_maxGeneratorsPerGroup = 0;
    int m_generatorsUnlocked = 0;
    int m_generatorGroupsUnlocked = 0;
    bool m_applicationActive = true;
    bool m_profileLoaded = false;
    bool m_dataLoaded = false;
    double m_lastAddTimeGain = 0;
    RoomLevels m_roomLevelsResult;
};

} // namespace vusk::game
