/*
 * Runs one room that turns time into gold. SetCount derives the price, level and base interval
 * from the number owned; AddTime gathers time, pays for whole cycles and keeps the remainder.
 * Values are multiplied by the bonuses of the manager, the group and the room, while speed bonuses
 * shorten the interval. LoadProfile restores the room silently, and PostLoadProfile then raises
 * the events, so they must run in that order. A room without a definition has zero output and
 * price.
 */
#include "game/economy/generators/CurrencyGenerator.h"

#include "base/Format.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Wallet.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view COUNT = "Count";
constexpr std::string_view ELAPSED_TIME = "ElapsedTime";
/// When "ElapsedTime" was measured: the time of the profile's save, or of the purchase that wrote it.
constexpr std::string_view ELAPSED_AT = "ElapsedAt";

} // namespace

CurrencyGenerator::CurrencyGenerator(CurrencyGeneratorManager& manager, CurrencyGeneratorGroup& group, int index)
    : m_manager(manager), m_group(group), m_index(index), m_multipliers(&manager), m_speedMultipliers(&manager) {
    if (const auto* rooms = manager.GetCurrencyGeneratorDatabase()) {
        m_definition = rooms->GetDefinitionByIndex(Identifier());
    }
    m_profileKey = Format("CG{0:D3}", Identifier());
}

int CurrencyGenerator::Identifier() const {
    // With 10 rooms per group, room 3 of group 2 is 23. The definition and the profile key both
    // depend on this number, so changing the rooms per group would tie old saves to other rooms.
    return m_group.Index() * m_manager.MaxGeneratorsPerGroup() + m_index;
}

std::string CurrencyGenerator::Name() const {
    return Format("Currency Generator #{0:D3}", Identifier());
}

double CurrencyGenerator::ElapsedIntervalPercentage() const {
    // A share, not a percentage: 1 second into an interval of 4 gives 0.25. Zero until an interval
    // is known.
    return m_effectiveInterval > 0 ? m_accumulatedTime / m_effectiveInterval : 0;
}

double CurrencyGenerator::CurrentOutput() const {
    return m_isActive && m_definition ? m_definition->BaseOutput() * m_count : 0;
}

double CurrencyGenerator::OutputPerSecond() const {
    return m_effectiveInterval != 0 ? CurrentOutput() / m_effectiveInterval : 0;
}

void CurrencyGenerator::SetCount(int value, bool isLoading) {
    // Taken before the count changes, because the mission tracker and the events need the
    // difference from the old state.
    const double oldOutputPerSecond = OutputPerSecond();
    const int oldCount = m_count;
    const LevelRow oldLevel = m_currentLevel;

    m_count = value;
    // Price of the next single room: a base of 10 and an inflation of 2 with 3 owned gives 10 *
    // 2^3 = 80.
    m_currentPrice = m_definition ? m_definition->BasePrice() * std::pow(m_definition->Inflation(), m_count) : 0;
    if (const LevelRow row = m_manager.GetLevel(m_count)) {
        // A saved partial cycle already belongs to the saved level, so only a purchase rescales it.
        const double share = !isLoading && m_currentBaseInterval > 0 ? m_accumulatedTime / m_currentBaseInterval : 0;
        TakeLevel(row);
        if (!isLoading) {
            // Keeps the progress of the running cycle when the interval shrinks: 3 seconds of 8 is
            // a share of 0.375, which becomes 1.5 seconds of 4.
            m_accumulatedTime = share * m_currentBaseInterval;
        }
        m_effectiveInterval =
            m_currentBaseInterval / CalculateSpeedMultiplier(ZVKTime::UtcNowTimestamp(), MultiplierTypes::AllOnline);
    }
    // While loading nobody is told; PostLoadProfile raises the events later.
    if (!isLoading) {
        if (MissionTracker* missions = MissionTracker::Get()) {
            missions->OnRoomCountChanged(*this, OutputPerSecond() - oldOutputPerSecond);
        }
        FireCountChangedEvents(oldCount, oldLevel);
    }
}

void CurrencyGenerator::TakeLevel(const LevelRow& row) {
    m_currentLevel = row;
    const double baseTime = m_definition ? m_definition->BaseTime() : 0;
    // Each level halves the interval: a base time of 8 gives 4 at level 1 and 2 at level 2.
    m_currentBaseInterval = baseTime / std::exp2(row->Level());
}

void CurrencyGenerator::FireCountChangedEvents(int oldCount, const LevelRow& oldLevel) {
    OnCountChanged.Raise(oldCount, m_count);
    if (m_currentLevel) {
        OnLevelChanged.Raise(oldLevel, m_currentLevel);
        // Trophies follow rarities whether or not a room's view is listening.
        m_manager.NotifyRoomLevelChanged(*this, oldLevel);
    }
}

// Sums the rising prices of several rooms as a geometric series, which needs an inflation other
// than 1. With a base of 10, an inflation of 2 and none owned, three rooms cost 10 + 3 * 10 * 2 =
// 70, the same as 10 + 20 + 40.
double CurrencyGenerator::GetPrice(std::int64_t amount) const {
    if (amount <= 1 || !m_definition) {
        return m_currentPrice;
    }
    const double ratio = m_definition->Inflation();
    const double rest = (1 - std::pow(ratio, static_cast<double>(amount - 1))) / (1 - ratio);
    return m_currentPrice + rest * m_definition->BasePrice() * std::pow(ratio, m_count + 1);
}

// Adds up the same prices one by one, so its cost grows with the amount. A starting price of -1
// means the current price.
double CurrencyGenerator::GetOldPrice(std::int64_t amount, double startingPrice) const {
    double price = startingPrice == -1 ? m_currentPrice : startingPrice;
    if (amount <= 1 || !m_definition) {
        return price;
    }
    for (std::int64_t level = m_count + 1; level <= m_count + amount - 1; ++level) {
        price += m_definition->BasePrice() * std::pow(m_definition->Inflation(), static_cast<double>(level));
    }
    return price;
}

const Wallet& CurrencyGenerator::Gold() const {
    return m_manager.Gold();
}

bool CurrencyGenerator::CanPurchase(std::int64_t count) const {
    // Rooms open in order: each one after the first needs at least one of the room before it.
    if (m_index > 0) {
        const CurrencyGenerator* previous = m_group.GetGenerator(m_index - 1);
        if (!previous || previous->Count() < 1) {
            return false;
        }
    }
    return Gold().CanAfford(GetPrice(count));
}

// The count is raised first, so the saved state and the calls to the group and the manager all see
// the new number. This body neither checks CanPurchase nor touches the wallet, so callers check
// first.
void CurrencyGenerator::Purchase(int amount) {
    const int oldCount = m_count;
    SetCount(m_count + amount, false);
    SaveProfile(ZVKTime::UtcNow());
    m_group.Purchase();
    m_manager.GeneratorPurchased(*this, amount, oldCount, m_count);
}

// Finds the largest affordable amount by squaring the trial until it is too dear, then halving the
// gap. If 10 are affordable, 2 and 4 pass, 16 fails, then 10 passes and 13 and 11 fail. It returns
// 1 with the single price even when that is out of reach, so callers must still check.
int CurrencyGenerator::GetMaxAfford(double& cost) const {
    const Wallet& gold = Gold();
    cost = m_currentPrice;
    int best = 1;
    if (!gold.CanAfford(cost)) {
        return best;
    }
    // The trial is squared, so it is 64 bits wide; the count must still fit the room's count afterwards.
    const std::int64_t limit = std::max<std::int64_t>(1, std::numeric_limits<int>::max() - std::int64_t{m_count});
    std::int64_t trial = 2;
    while (trial <= limit) {
        const double price = GetPrice(trial);
        if (!gold.CanAfford(price)) {
            break;
        }
        best = static_cast<int>(trial);
        cost = price;
        trial *= trial;
    }
    // From here best is affordable, or the starting 1, and trial is too dear or beyond the limit;
    // each step keeps this until they are neighbours.
    trial = std::min(trial, limit + 1);
    while (best < trial - 1) {
        const std::int64_t middle = best + (trial - best) / 2;
        const double price = GetPrice(middle);
        if (gold.CanAfford(price)) {
            best = static_cast<int>(middle);
            cost = price;
        } else {
            trial = middle;
        }
    }
    return best;
}

// Returns the gold earned by the whole cycles now complete. With an interval of 4 and 3 seconds
// gathered, adding 6 makes 9: two cycles are paid and 1 second stays. A room that is inactive or
// not owned gathers no time.
double CurrencyGenerator::AddTime(double deltaTime, double currentTimestamp, MultiplierTypes filter) {
    if (m_count <= 0 || !m_isActive) {
        return 0;
    }
    const double speed = CalculateSpeedMultiplier(currentTimestamp, filter);
    m_accumulatedTime += deltaTime;
    // Must be set before Iterations and GetOutput, which both divide time by it.
    m_effectiveInterval = m_currentBaseInterval / speed;
    if (m_accumulatedTime < 0 || m_accumulatedTime < m_effectiveInterval || m_effectiveInterval <= 0) {
        return 0;
    }
    const double cycles = Iterations(m_accumulatedTime);
    // Worked out before the paid cycles are subtracted, as the time frame given to the multipliers
    // includes the full gathered time.
    const double gold = GetOutput(m_accumulatedTime, currentTimestamp, filter);
    m_accumulatedTime -= cycles * m_effectiveInterval;
    return gold;
}

// Pays for whole cycles in the given time without changing the room, at the interval that was last
// set.
double CurrencyGenerator::GetOutput(double deltaTime, double currentTimestamp, MultiplierTypes filter) const {
    if (m_effectiveInterval > deltaTime || m_effectiveInterval <= 0) {
        return 0;
    }
    const double cycles = Iterations(deltaTime);
    const MultiplierElapsedTimeFrame frame{.now = currentTimestamp,
                                           .accumulatedTime = m_accumulatedTime,
                                           .iterationInterval = m_effectiveInterval,
                                           .iterationCount = cycles};
    return GetOutputForTimeframe(cycles * CurrentOutput(), frame, filter);
}

double CurrencyGenerator::GetOutputForTimeframe(double amount, const MultiplierElapsedTimeFrame& timeFrame,
                                                MultiplierTypes filter) const {
    double value = amount * m_manager.ValueMultipliers().GetMultiplier(timeFrame, filter);
    // The trophy bonus comes from the group as a plain factor, so the filter has to be tested
    // here. GetValueMultiplierForMoment repeats this product for a single instant; keep the two
    // alike.
    if (HasFlag(filter, MultiplierTypes::Trophy)) {
        value *= m_group.GetTrophyMultiplier();
    }
    value *= m_group.ValueMultipliers().GetMultiplier(timeFrame, filter);
    return value * m_multipliers.GetMultiplier(timeFrame, filter);
}

double CurrencyGenerator::Iterations(double deltaTime) const {
    return m_effectiveInterval > 0 ? std::floor(deltaTime / m_effectiveInterval) : 0;
}

double CurrencyGenerator::GetValueMultiplier(MultiplierTypes filter) const {
    return GetValueMultiplierForMoment(ZVKTime::UtcNowTimestamp(), filter);
}

double CurrencyGenerator::GetValueMultiplierForMoment(double timestamp, MultiplierTypes filter) const {
    double value = m_manager.ValueMultipliers().GetMultiplier(timestamp, filter);
    if (HasFlag(filter, MultiplierTypes::Trophy)) {
        value *= m_group.GetTrophyMultiplier();
    }
    value *= m_group.ValueMultipliers().GetMultiplier(timestamp, filter);
    return value * m_multipliers.GetMultiplier(timestamp, filter);
}

// Speed bonuses add up instead of multiplying: 2 for the dungeon, 3 for the location and 1 for the
// room give 5. Values of 1 or less add nothing, so the result is at least 1 and can be divided by.
double CurrencyGenerator::CalculateSpeedMultiplier(double timestamp, MultiplierTypes filter) const {
    const double dungeon = m_manager.SpeedMultipliers().GetMultiplier(timestamp, filter);
    const double location = m_group.SpeedMultipliers().GetMultiplier(timestamp, filter);
    const double room = m_speedMultipliers.GetMultiplier(timestamp, filter);
    double speed = dungeon > 1 ? dungeon : 1;
    if (location > 1) {
        speed += location;
    }
    if (room > 1) {
        speed += room;
    }
    return speed;
}

double CurrencyGenerator::CalculateEffectiveInterval(double timestamp, MultiplierTypes filter) const {
    return m_currentBaseInterval / CalculateSpeedMultiplier(timestamp, filter);
}

void CurrencyGenerator::ForceRefreshInterval(double timestamp, MultiplierTypes filter) {
    m_effectiveInterval = CalculateEffectiveInterval(timestamp, filter);
}

double CurrencyGenerator::CalculateMultipliedOutput(MultiplierTypes filter) const {
    return CalculateMultipliedOutputForMoment(ZVKTime::UtcNowTimestamp(), filter);
}

double CurrencyGenerator::CalculateMultipliedOutputForMoment(double timestamp, MultiplierTypes filter) const {
    return CurrentOutput() * GetValueMultiplierForMoment(timestamp, filter);
}

double CurrencyGenerator::CalculateMultipliedOutputPerSecond(MultiplierTypes filter) const {
    return CalculateMultipliedOutputPerSecondForMoment(ZVKTime::UtcNowTimestamp(), filter);
}

double CurrencyGenerator::CalculateMultipliedOutputPerSecondForMoment(double timestamp, MultiplierTypes filter) const {
    // Uses the interval for the given moment and filter, not the stored one, so asking does not
    // disturb the running cycle.
    const double interval = CalculateEffectiveInterval(timestamp, filter);
    const double perSecond = interval != 0 ? CurrentOutput() / interval : 0;
    return perSecond * GetValueMultiplierForMoment(timestamp, filter);
}

// Clears just the room's own lists; the shared ones of the group and the manager are not touched.
void CurrencyGenerator::ClearFinishedMultipliers(double timestamp, MultiplierTypes filter) {
    m_multipliers.ClearFinishedMultipliers(timestamp, filter);
    m_speedMultipliers.ClearFinishedMultipliers(timestamp, filter);
}

// Count, partial cycle and time of measuring are written together, because LoadProfile trusts the
// cycle only with its matching time.
void CurrencyGenerator::SaveProfile(DateTime savedAt) {
    const auto room = KeyValueStorage::GrabDictionary(m_profileKey);
    room->BulkClear();
    room->BulkSet(COUNT, m_count);
    room->BulkSet(ELAPSED_TIME, m_accumulatedTime);
    room->BulkSet(ELAPSED_AT, savedAt);
    room->FinishBulk();
}

void CurrencyGenerator::LoadProfile(DateTime lastSaveTime) {
    int count = 0;
    m_accumulatedTime = 0;
    if (const auto room = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileKey)) {
        count = std::max(0, room->Get<int>(COUNT, 0));
        // The time away is paid from the profile's last save, so a partial cycle from another moment would be paid
        // twice or lost; such a room starts its cycle afresh.
        if (room->TryGetValue<DateTime>(ELAPSED_AT) == lastSaveTime) {
            m_accumulatedTime = room->Get<double>(ELAPSED_TIME, 0);
        }
    } else if (m_definition) {
        // A room never saved starts at its full base time; SetCount replaces this when a level row
        // exists for the count.
        m_currentBaseInterval = m_definition->BaseTime();
    }
    // Comes after the partial cycle is restored; the loading flag keeps that cycle from being
    // rescaled.
    SetCount(count, true);
}

void CurrencyGenerator::PostLoadProfile() {
    // Reports the loaded room as a change from nothing, so level listeners must accept a null old
    // level.
    FireCountChangedEvents(0, nullptr);
}

// Returns the room to an unowned, active state in memory. It raises no events and writes no save
// itself.
void CurrencyGenerator::OnPrestige() {
    m_count = 0;
    m_currentPrice = m_definition ? m_definition->BasePrice() : 0;
    m_accumulatedTime = 0;
    if (const LevelRow row = m_manager.GetLevel(0)) {
        m_currentLevel = row;
    }
    m_currentBaseInterval = m_definition ? m_definition->BaseTime() : 0;
    m_isActive = true;
}

} // namespace vusk::game
