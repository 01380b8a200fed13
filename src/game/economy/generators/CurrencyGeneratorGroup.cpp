/*
 * Runs the rooms of one location by passing saving, loading, elapsed time and multiplier cleanup
 * on to them and adding up what they return. The purchase flag gates production: AddTime,
 * CalculateOutputOverTime and the multiplied rate give 0 without it, while OutputPerSecond and the
 * counters ignore it. The flag is stored apart from the rooms' own data, under the location's key.
 */
#include "game/economy/generators/CurrencyGeneratorGroup.h"

#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/profile/Wallet.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view IS_PURCHASED = "IsPurchased";

} // namespace

// The key is built from the parameter because m_key is declared, and so initialised, before
// m_index. Index 7 gives CGL007.
CurrencyGeneratorGroup::CurrencyGeneratorGroup(CurrencyGeneratorManager& manager, int index)
    : m_key(Format("CGL{0:D3}", index)),
      m_index(index),
      m_manager(manager),
      m_multipliers(&manager),
      m_speedMultipliers(&manager) {
    // Without the table the definition stays null, and CanAfford then answers false.
    if (const auto* locations = manager.GetCurrencyGeneratorGroupDatabase()) {
        m_definition = locations->GetDefinitionByIndex(index);
    }
    for (int room = 0; room < manager.MaxGeneratorsPerGroup(); ++room) {
        m_generators.push_back(std::make_unique<CurrencyGenerator>(manager, *this, room));
    }
    m_trophyManager = ManagerCollection::Get<TrophyManager>();
}

void CurrencyGeneratorGroup::SaveProfile(DateTime savedAt) {
    for (const auto& room : m_generators) {
        room->SaveProfile(savedAt);
    }
    SavePurchaseFlag();
}

// Separate from SaveProfile so that Purchase can store the flag without saving the rooms.
void CurrencyGeneratorGroup::SavePurchaseFlag() {
    KeyValueStorage::GrabDictionary(m_key)->Set(IS_PURCHASED, m_isPurchased);
}

void CurrencyGeneratorGroup::LoadProfile(DateTime lastSaveTime) {
    for (const auto& room : m_generators) {
        room->LoadProfile(lastSaveTime);
    }
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_key);
    // The first location is owned by default only when nothing is stored under the key; a stored
    // dictionary without the flag reads as not bought.
    m_isPurchased = stored ? stored->Get<bool>(IS_PURCHASED, false) : m_index == 0;
}

void CurrencyGeneratorGroup::PostLoadProfile() {
    for (const auto& room : m_generators) {
        room->PostLoadProfile();
    }
}

void CurrencyGeneratorGroup::OnPrestige() {
    for (const auto& room : m_generators) {
        room->OnPrestige();
    }
    // Changes memory only; the stored flag keeps its old value until SavePurchaseFlag runs.
    m_isPurchased = m_index == 0;
}

double CurrencyGeneratorGroup::AddTime(double deltaTime, double timestamp, MultiplierTypes filter) {
    double gold = 0;
    // Rooms of a location that is not bought are not advanced at all, so their partial cycles stay
    // as they were.
    if (m_isPurchased) {
        for (const auto& room : m_generators) {
            gold += room->AddTime(deltaTime, timestamp, filter);
        }
    }
    return gold;
}

double CurrencyGeneratorGroup::CalculateMultipliedOutputPerSecondForMoment(double timestamp,
                                                                           MultiplierTypes filter) const {
    double perSecond = 0;
    if (m_isPurchased) {
        for (const auto& room : m_generators) {
            perSecond += room->CalculateMultipliedOutputPerSecondForMoment(timestamp, filter);
        }
    }
    return perSecond;
}

double CurrencyGeneratorGroup::CalculateOutputOverTime(double deltaSeconds, double timestamp,
                                                       MultiplierTypes filter) const {
    double gold = 0;
    if (m_isPurchased) {
        for (const auto& room : m_generators) {
            gold += room->GetOutput(deltaSeconds, timestamp, filter);
        }
    }
    return gold;
}

double CurrencyGeneratorGroup::OutputPerSecond() const {
    double perSecond = 0;
    for (const auto& room : m_generators) {
        perSecond += room->OutputPerSecond();
    }
    return perSecond;
}

CurrencyGenerator* CurrencyGeneratorGroup::GetGenerator(int index) const {
    return index >= 0 && index < static_cast<int>(m_generators.size()) ? m_generators[index].get() : nullptr;
}

bool CurrencyGeneratorGroup::CanAfford() const {
    return m_definition && m_definition->BasePrice() <= m_manager.Gold().Value();
}

void CurrencyGeneratorGroup::Purchase() {
    if (m_isPurchased) {
        return;
    }
    // Set before the manager is told, so that whatever it does in response already sees the
    // location as bought.
    m_isPurchased = true;
    m_manager.CurrencyGeneratorGroupPurchased(m_index);
    SavePurchaseFlag();
}

// Rooms without a level row are skipped, so the result is Platinum when no room has one.
CurrencyGeneratorRarity CurrencyGeneratorGroup::LowestGeneratorRarity() const {
    auto lowest = CurrencyGeneratorRarity::Platinum;
    for (const auto& room : m_generators) {
        if (room->CurrentLevel() && room->CurrentLevel()->Rarity() < lowest) {
            lowest = room->CurrentLevel()->Rarity();
        }
    }
    return lowest;
}

void CurrencyGeneratorGroup::ClearFinishedMultipliers(double timestamp, MultiplierTypes filter) {
    m_multipliers.ClearFinishedMultipliers(timestamp, filter);
    m_speedMultipliers.ClearFinishedMultipliers(timestamp, filter);
    for (auto room = m_generators.rbegin(); room != m_generators.rend(); ++room) {
        (*room)->ClearFinishedMultipliers(timestamp, filter);
    }
}

double CurrencyGeneratorGroup::GetTrophyMultiplier() const {
    // A factor of 1 leaves the output unchanged when there is no trophy manager.
    return m_trophyManager ? m_trophyManager->GetEnvironmentMultiplier(m_index) : 1;
}

// Adds up levels, not rooms: counts of 3, 1 and 0 give 4 here and 2 in CountUnlockedGenerators.
int CurrencyGeneratorGroup::CountUpgrades() const {
    int upgrades = 0;
    for (const auto& room : m_generators) {
        upgrades += room->Count();
    }
    return upgrades;
}

int CurrencyGeneratorGroup::CountUnlockedGenerators() const {
    return static_cast<int>(std::ranges::count_if(m_generators, [](const auto& room) { return room->IsPurchased(); }));
}

bool CurrencyGeneratorGroup::FloorIsUnlocked(int roomIndex) const {
    const CurrencyGenerator* room = GetGenerator(roomIndex);
    // GetGenerator returns null for -1, so that position needs its own test; other indexes outside
    // the location count as locked.
    return roomIndex == -1 || (room && room->IsPurchased());
}

} // namespace vusk::game
