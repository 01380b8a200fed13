/*
 * Builds one location object per row of the location table, passes time to each of them and banks
 * the gold they return as a single sum. Loading has two stages: LoadData creates the locations,
 * then LoadProfile restores their state, and AddTime pays nothing until both have run. The counts
 * of what is unlocked are derived from the locations, so loads, purchases and prestiges each bring
 * them up to date. Dungeon-wide multipliers are held here and others in the locations, and
 * finished ones are cleared from both after a step has been paid.
 */
#include "game/economy/generators/CurrencyGeneratorManager.h"

#include "base/Format.h"
#include "game/analytics/Tracking.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/time/ZVKTime.h"
#include "game/profile/Profile.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::ZVKLog;

CurrencyGeneratorManager::CurrencyGeneratorManager() = default;
CurrencyGeneratorManager::~CurrencyGeneratorManager() = default;

// Replaces the tables and all locations on each call, so a pointer from GetCurrencyGeneratorGroup
// does not survive a second load. A table that fails to load counts as having no rows.
void CurrencyGeneratorManager::LoadData(IDataLoader& loader) {
    m_generatorDatabase = loader.Load<CurrencyGeneratorDatabase>(ROOM_TABLE);
    m_generatorLevelDatabase = loader.Load<CurrencyGeneratorLevelDatabase>(LEVEL_TABLE);
    m_generatorGroupDatabase = loader.Load<CurrencyGeneratorGroupDatabase>(LOCATION_TABLE);

    const int rooms = m_generatorDatabase ? m_generatorDatabase->Count() : 0;
    m_maxGeneratorGroups = m_generatorGroupDatabase ? m_generatorGroupDatabase->Count() : 0;
    // Whole-number division, which relies on the even split that CheckTables demands: 30 rooms in
    // 6 locations give 5 each. The test avoids dividing by zero when there are no locations.
    m_maxGeneratorsPerGroup = m_maxGeneratorGroups > 0 ? rooms / m_maxGeneratorGroups : 0;

    m_generatorGroups.clear();
    for (int index = 0; index < m_maxGeneratorGroups; ++index) {
        m_generatorGroups.push_back(std::make_unique<CurrencyGeneratorGroup>(*this, index));
    }
    // SaveUserState sizes this table from the two limits above and only while it is empty, so it
    // must be emptied whenever they may change.
    m_roomLevelsResult.clear();
    m_dataLoaded = true;
}

void CurrencyGeneratorManager::SaveProfile() {
    // The rooms' partial cycles belong to the moment that this save records.
    const auto profile = Profile::Instance();
    // With no profile to ask, the present moment stands in for the save time.
    const DateTime savedAt = profile ? profile->LastSaveTime() : ZVKTime::UtcNow();
    for (const auto& location : m_generatorGroups) {
        location->SaveProfile(savedAt);
    }
}

void CurrencyGeneratorManager::LoadProfile() {
    const auto profile = Profile::Instance();
    const DateTime lastSaveTime = profile ? profile->LastSaveTime() : ZVKTime::UtcNow();
    for (const auto& location : m_generatorGroups) {
        location->LoadProfile(lastSaveTime);
    }
    // Both counts read the locations, so they have to follow the loop that restores them.
    GatherGeneratorStats();
    CalculateOwnedGeneratorGroups();
    // Set last, so that AddTime starts paying only when the locations and the counts are in place.
    m_profileLoaded = true;
}

void CurrencyGeneratorManager::PostLoadProfile() {
    for (const auto& location : m_generatorGroups) {
        location->PostLoadProfile();
    }
}

// Pays one frame with the online multipliers. A call while the application lacks focus is logged
// and dropped, and its time is not kept for later.
void CurrencyGeneratorManager::UpdateTime(double deltaTime) {
    if (!m_applicationActive) {
        ZVKLog::Error("UpdateTime should only be called when app is active!");
        return;
    }
    AddTime(ZVKTime::UtcNowTimestamp(), deltaTime, MultiplierTypes::AllOnline);
}

// Pays a step that ends now under the offline multipliers, in contrast to UpdateTime.
void CurrencyGeneratorManager::AddTime(double deltaTime) {
    AddTime(ZVKTime::UtcNowTimestamp(), deltaTime, MultiplierTypes::AllOffline);
}

void CurrencyGeneratorManager::AddTime(double timestamp, double deltaTime, MultiplierTypes filter) {
    if (!m_dataLoaded || !m_profileLoaded) {
        return;
    }
    // Cleared only after the check above, so an ignored step leaves the previous gain readable.
    m_lastAddTimeGain = 0;
    for (const auto& location : m_generatorGroups) {
        m_lastAddTimeGain += location->AddTime(deltaTime, timestamp, filter);
    }
    // The locations only report their gold. It enters the wallet here, once per step, which makes
    // one entry under the Room context instead of one per location.
    Gold().Add(m_lastAddTimeGain, EconomyTracking::Context::Room);
    // Clearing comes after the payment because the step lies before `timestamp`. In a step of 60
    // seconds, a multiplier that ended 20 seconds ago was still running for the first 40, and
    // removing it earlier would hide it from the calculation.
    ClearFinishedMultipliers(timestamp, filter);
}

CurrencyGeneratorGroup* CurrencyGeneratorManager::GetCurrencyGeneratorGroup(int index) const {
    return index >= 0 && index < static_cast<int>(m_generatorGroups.size()) ? m_generatorGroups[index].get() : nullptr;
}

CurrencyGenerator* CurrencyGeneratorManager::GetGenerator(int locationIndex, int roomIndex) const {
    const CurrencyGeneratorGroup* location = GetCurrencyGeneratorGroup(locationIndex);
    return location ? location->GetGenerator(roomIndex) : nullptr;
}

// With rows at counts 0, 10 and 25, a count of 12 lies between the second and third rows and gives
// the second. Counts of 25 and above match no pair and fall through to the last row. The result is
// null only when the table is absent or empty.
CurrencyGeneratorManager::LevelRow CurrencyGeneratorManager::GetLevel(int count) const {
    if (!m_generatorLevelDatabase || m_generatorLevelDatabase->Count() == 0) {
        return nullptr;
    }
    const auto& rows = m_generatorLevelDatabase->Definitions();
    // Writing the bound as `i + 1 < rows.size()` keeps `rows[i + 1]` in range and lets a table of
    // one row skip the loop.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i]->Count() <= count && count < rows[i + 1]->Count()) {
            return rows[i];
        }
    }
    return rows.back();
}

// A purchased room counts only if its location is purchased too. An index outside the tables gives
// false.
bool CurrencyGeneratorManager::IsGeneratorOwned(int locationIndex, int roomIndex) const {
    const CurrencyGeneratorGroup* location = GetCurrencyGeneratorGroup(locationIndex);
    const CurrencyGenerator* room = location ? location->GetGenerator(roomIndex) : nullptr;
    return location && location->IsPurchased() && room && room->IsPurchased();
}

bool CurrencyGeneratorManager::IsGeneratorsInGroupPurchased(int locationIndex) const {
    const CurrencyGeneratorGroup* location = GetCurrencyGeneratorGroup(locationIndex);
    // A purchased location without rooms passes, because all_of is true for an empty range.
    return location && location->IsPurchased() &&
           std::ranges::all_of(location->Generators(), [](const auto& room) { return room->IsPurchased(); });
}

double CurrencyGeneratorManager::TotalUnmultipliedOutputPerSecond() const {
    double perSecond = 0;
    for (const auto& location : m_generatorGroups) {
        perSecond += location->OutputPerSecond();
    }
    return perSecond;
}

// Reads the clock once, so that every location judges its multipliers at the same moment.
double CurrencyGeneratorManager::CalculateTotalMultipliedOutputPerSecond(MultiplierTypes filter) const {
    return CalculateTotalMultipliedOutputPerSecond(ZVKTime::UtcNowTimestamp(), filter);
}

double CurrencyGeneratorManager::CalculateTotalMultipliedOutputPerSecond(double timestamp,
                                                                         MultiplierTypes filter) const {
    double perSecond = 0;
    for (const auto& location : m_generatorGroups) {
        perSecond += location->CalculateMultipliedOutputPerSecondForMoment(timestamp, filter);
    }
    return perSecond;
}

// Works out what a step would yield without paying it: neither the wallet nor LastAddTimeGain
// changes.
double CurrencyGeneratorManager::CalculateOutputOverTime(double deltaTime, double timestamp,
                                                         MultiplierTypes filter) const {
    double gold = 0;
    for (const auto& location : m_generatorGroups) {
        gold += location->CalculateOutputOverTime(deltaTime, timestamp, filter);
    }
    return gold;
}

int CurrencyGeneratorManager::CalculateTotalRoomLevel() const {
    int levels = 0;
    for (const auto& location : m_generatorGroups) {
        for (const auto& room : location->Generators()) {
            levels += room->CurrentLevel() ? room->CurrentLevel()->Level() : 0;
        }
    }
    return levels;
}

const CurrencyGeneratorManager::RoomLevels& CurrencyGeneratorManager::SaveUserState() {
    if (m_roomLevelsResult.empty()) {
        // One row of zeros per location, one column per room. It is allocated once and then
        // overwritten in place, so a caller that needs a lasting snapshot must copy the result.
        m_roomLevelsResult.assign(m_maxGeneratorGroups, std::vector<int>(m_maxGeneratorsPerGroup, 0));
    }
    for (const auto& location : m_generatorGroups) {
        for (const auto& room : location->Generators()) {
            if (room->CurrentLevel()) {
                m_roomLevelsResult[location->Index()][room->Index()] = room->CurrentLevel()->Level();
            }
        }
    }
    return m_roomLevelsResult;
}

void CurrencyGeneratorManager::GeneratorPurchased(CurrencyGenerator& room, int amount, int /*oldCount*/,
                                                  int /*newCount*/) {
    // The recount has to precede the event, because listeners read the new totals:
    // MultiplierButton checks GeneratorsUnlocked in its handler.
    GatherGeneratorStats();
    OnGeneratorPurchased.Raise(room, amount);
}

void CurrencyGeneratorManager::CurrencyGeneratorGroupPurchased(int index) {
    Tracking::TrackProgress(Tracking::ProgressionType::Environments, {}, index);
    // Adds one instead of recounting, which agrees with CalculateOwnedGeneratorGroups as long as
    // locations are bought in order. Listeners of the event already see the new number.
    ++m_generatorGroupsUnlocked;
    OnGeneratorGroupPurchased.Raise(index);
}

// Call it after the room has taken its new level, which must not be null. A missing old level
// counts as Bronze, so a first level that is itself Bronze raises nothing. A jump from Bronze to
// Gold raises one event, not one for each rarity passed.
void CurrencyGeneratorManager::NotifyRoomLevelChanged(CurrencyGenerator& room, const LevelRow& oldLevel) {
    const auto oldRarity = oldLevel ? oldLevel->Rarity() : CurrencyGeneratorRarity::Bronze;
    const auto newRarity = room.CurrentLevel()->Rarity();
    if (oldRarity < newRarity) {
        NotifyRoomRarityChanged(room, oldRarity, newRarity);
    }
}

void CurrencyGeneratorManager::NotifyRoomRarityChanged(CurrencyGenerator& room, CurrencyGeneratorRarity oldRarity,
                                                       CurrencyGeneratorRarity newRarity) {
    OnRoomRarityChanged.Raise(room, oldRarity, newRarity);
}

// Starts from zero each time, so repeated calls do no harm.
void CurrencyGeneratorManager::GatherGeneratorStats() {
    m_totalUpgrades = 0;
    m_generatorsUnlocked = 0;
    for (const auto& location : m_generatorGroups) {
        m_totalUpgrades += location->CountUpgrades();
        m_generatorsUnlocked += location->CountUnlockedGenerators();
    }
}

// If locations 0, 1 and 3 are purchased, the result is 2, since counting stops at the gap. The
// counter doubles as the index, and the first condition keeps it within the vector.
void CurrencyGeneratorManager::CalculateOwnedGeneratorGroups() {
    m_generatorGroupsUnlocked = 0;
    while (m_generatorGroupsUnlocked < m_maxGeneratorGroups &&
           m_generatorGroups[m_generatorGroupsUnlocked]->IsPurchased()) {
        ++m_generatorGroupsUnlocked;
    }
}

// The caller need not know whether the multiplier acts on value or on speed, as both collections
// are asked to drop it.
void CurrencyGeneratorManager::RemoveMultipler(const MultiplierCollection::Multiplier& multiplier) {
    m_multipliers.Remove(multiplier);
    m_speedMultipliers.Remove(multiplier);
}

void CurrencyGeneratorManager::ClearFinishedMultipliers(MultiplierTypes filter) {
    ClearFinishedMultipliers(ZVKTime::UtcNowTimestamp(), filter);
}

// One timestamp serves the dungeon-wide collections and the locations, so all of them agree on
// what has finished.
void CurrencyGeneratorManager::ClearFinishedMultipliers(double timestamp, MultiplierTypes filter) {
    m_multipliers.ClearFinishedMultipliers(timestamp, filter);
    m_speedMultipliers.ClearFinishedMultipliers(timestamp, filter);
    for (auto location = m_generatorGroups.rbegin(); location != m_generatorGroups.rend(); ++location) {
        (*location)->ClearFinishedMultipliers(timestamp, filter);
    }
}

void CurrencyGeneratorManager::NotifyMultipliersHaveChanged() {
    try {
        OnMultipliersChanged.Raise();
    } catch (const std::exception& exception) {
        ZVKLog::Exception(exception);
    }
}

void CurrencyGeneratorManager::OnPrestige() {
    for (const auto& location : m_generatorGroups) {
        location->OnPrestige();
    }
    // The resets above do not go through GeneratorPurchased, so the counts must be taken again
    // here, after the last location has been reset.
    GatherGeneratorStats();
    CalculateOwnedGeneratorGroups();
}

Wallet& CurrencyGeneratorManager::Gold() const {
    return Profile::Instance()->GetWallet(Currency::SoftCurrency);
}

} // namespace vusk::game

namespace vusk::game {

// Reads the tables through a loader of its own, leaving those the running game holds untouched.
void CurrencyGeneratorManager::CheckContent() const {
    ResourceDataLoader builtIn;
    CheckTables(builtIn);
}

void CurrencyGeneratorManager::CheckTables(IDataLoader& loader) {
    const auto rooms = loader.Load<CurrencyGeneratorDatabase>(ROOM_TABLE);
    const auto levels = loader.Load<CurrencyGeneratorLevelDatabase>(LEVEL_TABLE);
    const auto locations = loader.Load<CurrencyGeneratorGroupDatabase>(LOCATION_TABLE);
    // The location count divides in the next check and the first level row is read below, so
    // neither table may be empty.
    if (!rooms || !levels || !locations || locations->Count() == 0 || levels->Count() == 0) {
        throw std::runtime_error("The economy needs its rooms, at least one level and at least one location");
    }
    // With 31 rooms and 6 locations one room would be left over, and the rooms per location that
    // LoadData computes would be too low.
    if (rooms->Count() % locations->Count() != 0) {
        throw std::runtime_error(
            Format("{0} rooms do not share out among {1} locations", rooms->Count(), locations->Count()));
    }

    const auto& firstRoom = *(*rooms)[0];
    // Otherwise a new player could not afford the first room with the starting gold.
    firstRoom.Require(firstRoom.BasePrice() <= Profile::DefaultSoftCurrency,
                      "the first room must cost no more than the gold that a new player has");
    for (const auto& room : *rooms) {
        room->Require(room->Inflation() > 1, "each level must cost more than the one before");
        room->Require(room->BaseTime() > 0 && room->BaseOutput() > 0, "a room needs a cycle and an output");
    }

    const auto& firstLevel = *(*levels)[0];
    // GetLevel sends a count below the first row to the last row, so a first row at count 5 would
    // give a room with 2 levels the highest rank. Bronze also matches what NotifyRoomLevelChanged
    // assumes for a missing level.
    firstLevel.Require(firstLevel.Count() == 0 && firstLevel.Level() == 0 &&
                           firstLevel.Rarity() == CurrencyGeneratorRarity::Bronze,
                       "the levels start at count 0, level 0, Bronze");
    for (int i = 1; i < levels->Count(); ++i) {
        const auto& previous = *(*levels)[i - 1];
        const auto& row = *(*levels)[i];
        // Counts must rise strictly, because two equal ones would leave GetLevel an empty range.
        // Level and rarity may repeat but not fall, since only a rise in rarity is announced.
        row.Require(row.Count() > previous.Count() && row.Level() >= previous.Level() &&
                        row.Rarity() >= previous.Rarity(),
                    "the levels ascend by count, level and rarity");
    }

    for (int i = 0; i < locations->Count(); ++i) {
        const auto& location = *(*locations)[i];
        // LoadData numbers the locations by loop position, and lookups use that number as the
        // vector index.
        location.Require(location.Index() == i, "a location's index is its position");
    }
}

} // namespace vusk::game
