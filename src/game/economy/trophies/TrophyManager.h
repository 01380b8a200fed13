#pragma once

#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/economy/trophies/LocationRarityDefinition.h"
#include "game/economy/trophies/TrophyCase.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class CurrencyGenerator;

/// Keeps each location's trophy, the lowest rarity among its rooms, and what it multiplies the location's gold by.
/// It stores nothing: the cases are rebuilt from the rooms at every load. Its tables load after the rooms'.
class TrophyManager final : public SingletonInstance<TrophyManager>,
                            public IInitialised,
                            public IDataLoadable,
                            public IProfileDelegate {
public:
    static constexpr std::string_view TABLE = "Data/LocationRarityDatabase";

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;

    std::string Id() const override { return "TrophyManager"; }
    void SaveProfile() override {}
    void LoadProfile() override;
    void PostLoadProfile() override {}

    /// The multiplier of the location's trophy; 1 outside the cases or the table.
    double GetEnvironmentMultiplier(int environmentIndex) const;
    /// Bronze outside the cases.
    CurrencyGeneratorRarity GetCurrentTrophyForEnvironment(int environmentIndex) const;

    /// Every location back to Bronze.
    void OnPrestige();

    void CheckContent() const override;
    /// Throws unless the tables keep the rules that the code relies on.
    static void CheckTables(IDataLoader& loader);

    /// The location, its new trophy, and the rarity that the room whose rise earned it had before.
    Event<int, CurrencyGeneratorRarity, CurrencyGeneratorRarity> OnTrophyEarned;

private:
    void OnRoomRarityChanged(CurrencyGenerator& room, CurrencyGeneratorRarity oldRarity,
                             CurrencyGeneratorRarity newRarity);
    const TrophyCase* CaseOf(int environmentIndex) const;

    std::vector<TrophyCase> m_trophyCases;
    std::shared_ptr<const LocationRarityDatabase> m_database;
};

} // namespace vusk::game
