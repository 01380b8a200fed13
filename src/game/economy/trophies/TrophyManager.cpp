/*
 * Works out each location's trophy from the rarities of its rooms and turns it into a gold
 * multiplier. LoadData must run before LoadProfile: it makes the cases, with every entry at
 * Bronze, and LoadProfile then copies in the rarities of the rooms' current levels. From there the
 * events hooked up in Initialise keep the cases current, one for a room's change of rarity and one
 * for a prestige.
 */
#include "game/economy/trophies/TrophyManager.h"

#include "base/Format.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"

namespace vusk::game {

void TrophyManager::Initialise() {
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnRoomRarityChanged.Add(this, &TrophyManager::OnRoomRarityChanged);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &TrophyManager::OnPrestige);
    }
}

void TrophyManager::Shutdown() {
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnRoomRarityChanged.RemoveAll(this);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.RemoveAll(this);
    }
}

void TrophyManager::LoadData(IDataLoader& loader) {
    m_database = loader.Load<LocationRarityDatabase>(TABLE);
    m_trophyCases.clear();
    // Without the room manager there are no cases, and the getters fall back to a multiplier of 1
    // and a Bronze trophy.
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        m_trophyCases.resize(rooms->MaxGeneratorGroups());
        for (TrophyCase& trophyCase : m_trophyCases) {
            trophyCase.Initialise(rooms->MaxGeneratorsPerGroup());
        }
    }
}

void TrophyManager::LoadProfile() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    if (!rooms) {
        return;
    }
    for (int location = 0; location < static_cast<int>(m_trophyCases.size()); ++location) {
        const CurrencyGeneratorGroup* group = rooms->GetCurrencyGeneratorGroup(location);
        // A null group ends the loop at its first test, so that location's entries stay as they
        // were.
        for (int room = 0; group && room < static_cast<int>(group->Generators().size()); ++room) {
            // A room without a current level is passed over and keeps its entry, Bronze after
            // LoadData, which holds the location's trophy at Bronze.
            if (const auto& level = group->Generators()[room]->CurrentLevel()) {
                m_trophyCases[location].SetRarity(room, level->Rarity());
            }
        }
    }
}

const TrophyCase* TrophyManager::CaseOf(int environmentIndex) const {
    return environmentIndex >= 0 && environmentIndex < static_cast<int>(m_trophyCases.size())
               ? &m_trophyCases[environmentIndex]
               : nullptr;
}

double TrophyManager::GetEnvironmentMultiplier(int environmentIndex) const {
    const TrophyCase* trophyCase = CaseOf(environmentIndex);
    if (!trophyCase || !m_database) {
        return 1;
    }
    // The rarity's own number is the row's position, so reordering the table would change the
    // multipliers; CheckTables guards the order.
    const auto row = m_database->GetDefinitionByIndex(static_cast<int>(trophyCase->GetLowestRarity()));
    return row ? row->Multiplier() : 1;
}

CurrencyGeneratorRarity TrophyManager::GetCurrentTrophyForEnvironment(int environmentIndex) const {
    const TrophyCase* trophyCase = CaseOf(environmentIndex);
    return trophyCase ? trophyCase->GetLowestRarity() : CurrencyGeneratorRarity::Bronze;
}

void TrophyManager::OnRoomRarityChanged(CurrencyGenerator& room, CurrencyGeneratorRarity oldRarity,
                                        CurrencyGeneratorRarity newRarity) {
    const int location = room.List().Index();
    if (location < 0 || location >= static_cast<int>(m_trophyCases.size())) {
        return;
    }
    // The case decides whether a trophy was earned from the rarity it holds itself; oldRarity is
    // just passed on to the listeners. When a location's last Bronze room turns Silver, the event
    // carries the location, Silver and Bronze.
    if (const auto trophy = m_trophyCases[location].UpdateRoomProgress(room.Index(), newRarity)) {
        OnTrophyEarned.Raise(location, *trophy, oldRarity);
    }
}

// Raises no OnTrophyEarned, since the trophies fall here.
void TrophyManager::OnPrestige() {
    for (TrophyCase& trophyCase : m_trophyCases) {
        trophyCase.RemoveTrophies();
    }
}

void TrophyManager::CheckContent() const {
    // Uses a loader and a table of its own, so m_database and the cases stay untouched.
    ResourceDataLoader builtIn;
    CheckTables(builtIn);
}

void TrophyManager::CheckTables(IDataLoader& loader) {
    const auto table = loader.Load<LocationRarityDatabase>(TABLE);
    const auto rarities = EnumValues<CurrencyGeneratorRarity>();
    // Must come before the loop, which indexes the table by rarity and would run past the end of a
    // short one. Extra rows are let through unchecked.
    if (!table || table->Count() < static_cast<int>(rarities.size())) {
        throw std::runtime_error(Format("{0} needs a row for each rarity of a room", TABLE));
    }
    for (const CurrencyGeneratorRarity rarity : rarities) {
        const auto& row = *(*table)[static_cast<int>(rarity)];
        // Compared by name, because MineType has None ahead of Bronze and its numbers don't match
        // those of the room rarities.
        row.Require(row.Rarity() == ParseEnum<MineType>(ToString(rarity)),
                    Format("the rows go from Bronze to Platinum, so this one must be {0}", rarity));
        row.Require(row.Multiplier() >= 1, "a trophy must not take gold away");
    }
}

} // namespace vusk::game
