/*
 * Keeps one energy period: the keys earned in it, the resets bought in it and the server time at
 * which it ends. LoadData brings the cost rows, the cooldown and the experience rules; LoadProfile
 * restores the counters, and ParseEnergyRequest takes the end time from a server reply. OnUpdate
 * compares that time with the server's clock and clears the period once it has passed. The key
 * limit, the price and the bonus follow from m_purchaseIndex through GetCurrentEnergyCostValues.
 */
#include "game/economy/energy/EnergyManager.h"

#include "base/JsonValue.h"
#include "engine/Global.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/tuning/TimerValues.h"
#include "game/profile/Profile.h"
#include "game/spells/CharacterEffectManager.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/TimeService.h"

#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view COST_TABLE = "Data/EnergyCostDatabase";
constexpr std::string_view TIMER_TABLE = "Data/TimerValuesDatabase";
constexpr std::string_view RESTRICTION_TABLE = "Data/PlayerLevelRestrictionDatabase";
constexpr std::string_view PROFILE_KEY = "EnergyManager";

/// The platform client's clock, looked up each time: the client may start after this manager.
const Vorlan::Tessix::Services::TimeService& ServerClock() {
    return Vorlan::Tessix::Services::TimeService::Current();
}

} // namespace

void EnergyManager::Initialise() {}

void EnergyManager::LoadData(IDataLoader& loader) {
    // A table that cannot be loaded leaves the earlier values in place; this holds for all three
    // tables here.
    if (const auto costs = loader.Load<EnergyCostDatabase>(COST_TABLE)) {
        m_costs.clear();
        for (const auto& row : *costs) {
            m_costs.push_back(*row);
        }
    }
    // The cached row was worked out from the old table, so it must not outlive it.
    m_currentCost.reset();
    if (const auto timers = loader.Load<TimerValues>(TIMER_TABLE)) {
        m_cooldownSeconds = timers->EnergyRefillSeconds();
    }
    if (const auto rules = loader.Load<PlayerLevelRestrictionValues>(RESTRICTION_TABLE)) {
        m_playerLevelRestrictions = *rules;
    }
}

void EnergyManager::CheckContent() const {
    const auto costs = ResourceDataLoader().Load<EnergyCostDatabase>(COST_TABLE);
    if (!costs || costs->Count() < 2) {
        throw std::runtime_error("Energy needs two cost rows, so that later resets can follow on from them");
    }
    int index = 0;
    for (const auto& row : *costs) {
        // GetCurrentEnergyCostValues uses the purchase index as a position in the table, so a gap
        // or a wrong order would pick the wrong row.
        row->Require(row->RefillCount() == index++, "the rows must count the resets from 0, one row each");
    }
    if (!ResourceDataLoader().Load<PlayerLevelRestrictionValues>(RESTRICTION_TABLE)) {
        throw std::runtime_error("The rules of experience from PvP battles are missing");
    }
}

// The result refers to a table row or to the single cached row, so use it at once: a reset or a
// load may destroy it. With fewer than two rows there is no step to continue, so the last row, or
// one of zeros, stands in.
const EnergyCostDefinition& EnergyManager::GetCurrentEnergyCostValues() {
    const int rows = static_cast<int>(m_costs.size());
    if (m_purchaseIndex < rows) {
        return m_costs[m_purchaseIndex];
    }
    if (m_currentCost && m_currentCost->RefillCount() == m_purchaseIndex) {
        return *m_currentCost;
    }
    if (rows < 2) {
        static const EnergyCostDefinition none;
        return rows == 1 ? m_costs.back() : none;
    }
    const EnergyCostDefinition& last = m_costs[rows - 1];
    const EnergyCostDefinition& previous = m_costs[rows - 2];
    // With two rows costing 10 and 20 the step is 2 * 20 - 10 = 30, so index 2 costs 1 * 30 and
    // index 3 costs 2 * 30 = 60. The key limit and the bonus go one step past the table and stay
    // there: limits of 5 and 6 give 7 for every later reset.
    m_currentCost.emplace(m_purchaseIndex,
                          (m_purchaseIndex - rows + 1) * (2 * last.RefillCost() - previous.RefillCost()),
                          2 * last.MaxKeys() - previous.MaxKeys(), 2 * last.BonusKeys() - previous.BonusKeys());
    return *m_currentCost;
}

int EnergyManager::DetermineCurrentBonusKeys() {
    const double bonus = CharacterEffectManager::GlobalBonusRaidKeyMultiplier() *
                         static_cast<double>(GetCurrentEnergyCostValues().BonusKeys());
    // Rounds down to whole keys: 5 keys at a multiplier of 1.5 make 7.5, which pays 7.
    return static_cast<int>(std::floor(bonus));
}

double EnergyManager::TimeRemaining() const {
    // The subtraction is done in double and only the small difference becomes a float, which could
    // not hold seconds since 1970 exactly. Without a period the timestamp is 0, the difference is
    // negative and the result is 0.
    const float remaining =
        static_cast<float>(m_resetTimestamp - static_cast<double>(ServerClock().ComputedCurrentServerTimeRaw()));
    return std::max(remaining, 0.0f);
}

void EnergyManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void EnergyManager::AddKeys(int keys) {
    // With 8 keys earned and a limit of 10, adding 5 gives 10. The inner max keeps the upper bound
    // from falling below 0, as std::clamp needs ordered bounds.
    const int earned = std::clamp(m_keysEarned + keys, 0, std::max(0, GetCurrentEnergyCostValues().MaxKeys()));
    const bool changed = earned != m_keysEarned;
    m_keysEarned = earned;
    if (changed) {
        KeysChanged.Raise();
    }
    QueueSave();
}

void EnergyManager::MarkBonusAsCollected() {
    if (!m_hasCollectedBonus) {
        m_hasCollectedBonus = true;
        QueueSave();
    }
}

bool EnergyManager::CanAffordEnergyReset(const Wallet& wallet) {
    return wallet.CanAfford(RefillCost());
}

void EnergyManager::PurchaseEnergyReset(Wallet& wallet) {
    const int cost = RefillCost();
    if (!wallet.CanAfford(cost)) {
        return;
    }
    wallet.Spend(cost, EconomyTracking::Context::Energy_Reset);
    ResetEnergy(true);
    // ResetEnergy leaves the index alone, so raising it here makes the next reset use the next
    // cost row.
    ++m_purchaseIndex;
    QueueSave();
}

// Keeps m_purchaseIndex, so resets bought earlier still count towards the price; FullResetEnergy
// clears that too.
void EnergyManager::ResetEnergy(bool andSave) {
    m_resetTimestamp = 0;
    m_keysEarned = 0;
    m_currentCost.reset();
    m_hasCollectedBonus = false;
    if (andSave) {
        QueueSave();
    }
}

void EnergyManager::FullResetEnergy(bool andSave) {
    m_purchaseIndex = 0;
    ResetEnergy(andSave);
}

// Clears the whole period, bought resets included, but queues no save; that is left to the caller.
void EnergyManager::EndPeriod() {
    m_purchaseIndex = 0;
    m_resetTimestamp = 0;
    m_keysEarned = 0;
    m_currentCost.reset();
    m_hasCollectedBonus = false;
}

void EnergyManager::ParseEnergyRequest(const JsonValue& responseData) {
    const JsonValue* energy = responseData.Find("energy");
    if (!energy) {
        return;
    }
    const JsonValue* written = energy->Find("ts");
    // -1 marks a missing or non-numeric time, so a reply that really says -1 is ignored as well.
    const double timestamp = written ? written->AsDouble().value_or(-1) : -1;
    if (timestamp == -1) {
        return;
    }
    const double old = m_resetTimestamp;
    m_resetTimestamp = timestamp;
    // A time of 0 or less means that no period runs. EndPeriod then sets the timestamp to 0, and
    // the comparison below uses that value: from 500 to 0 queues a save.
    if (timestamp <= 0) {
        EndPeriod();
    }
    if (m_resetTimestamp != old) {
        QueueSave();
    }
}

void EnergyManager::OnUpdate() {
    if (m_resetTimestamp > 0 &&
        ServerClock().ComputedCurrentServerTimeRaw() >= static_cast<std::int64_t>(m_resetTimestamp)) {
        // This also zeroes the timestamp, so the branch runs once per period. The index goes back
        // to 0 before the event, so that listeners already read the first row's price.
        ResetEnergy(true);
        m_purchaseIndex = 0;
        EnergyTimerExpired.Raise();
    }
    if (m_nextExpResetTime > 0 &&
        ServerClock().ComputedCurrentServerTime().Ticks() >= static_cast<std::int64_t>(m_nextExpResetTime)) {
        ResetExpGain(true);
        CalculateNextExpResetTime(true);
    }
}

// Picks the next moment strictly after now. With a reset at 04:00, 03:59 gives today and 04:00
// gives tomorrow, so OnUpdate does not fire again on the next frame.
void EnergyManager::CalculateNextExpResetTime(bool andSave) {
    const DateTime now = ServerClock().ComputedCurrentServerTime();
    const DateTime reset = m_playerLevelRestrictions.ResetTime();
    DateTime candidate(now.Year(), now.Month(), now.Day(), reset.Hour(), reset.Minute(), 0);
    if (now >= candidate) {
        candidate = candidate.AddDays(1);
    }
    m_nextExpResetTime = static_cast<double>(candidate.Ticks());
    if (andSave) {
        QueueSave();
    }
}

bool EnergyManager::CanGainExp() const {
    // With a threshold of 3, three finished battles are still too few and the fourth opens the
    // gains. The daily reset clears the gains, not this battle count.
    if (m_timesFinishedPVP <= m_playerLevelRestrictions.PVPBattlesBeforeExpGain()) {
        return false;
    }
    return m_timesGainedExp < m_playerLevelRestrictions.ExpGainLimit();
}

void EnergyManager::GainExp(bool andSave) {
    ++m_timesGainedExp;
    if (andSave) {
        QueueSave();
    }
}

void EnergyManager::FinishPVP(bool andSave) {
    ++m_timesFinishedPVP;
    if (andSave) {
        QueueSave();
    }
}

void EnergyManager::ResetExpGain(bool andSave) {
    m_timesGainedExp = 0;
    if (andSave) {
        QueueSave();
    }
}

void EnergyManager::SaveProfile() {
    // LoadProfile reads these same strings, "ViewViewed" included; changing one would drop the
    // value already stored under it.
    KeyValueStorage::SetDictionary(PROFILE_KEY, DictionaryValue::Members{{"PurchaseIndex", m_purchaseIndex},
                                                                         {"KeysEarned", m_keysEarned},
                                                                         {"ViewViewed", m_keysViewed},
                                                                         {"Timestamp", m_resetTimestamp},
                                                                         {"CollectedBonus", m_hasCollectedBonus},
                                                                         {"TimesGainedExp", m_timesGainedExp},
                                                                         {"NextExpResetTime", m_nextExpResetTime},
                                                                         {"TimesFinishedPVP", m_timesFinishedPVP}});
}

void EnergyManager::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    m_purchaseIndex = Vorlan::SafeGet<int>(stored, "PurchaseIndex", 0);
    m_keysEarned = Vorlan::SafeGet<int>(stored, "KeysEarned", 0);
    m_keysViewed = Vorlan::SafeGet<int>(stored, "ViewViewed", 0);
    m_resetTimestamp = Vorlan::SafeGet<double>(stored, "Timestamp", 0);
    m_hasCollectedBonus = Vorlan::SafeGet<bool>(stored, "CollectedBonus", false);
    m_timesGainedExp = Vorlan::SafeGet<int>(stored, "TimesGainedExp", 0);
    m_nextExpResetTime = Vorlan::SafeGet<double>(stored, "NextExpResetTime", 0);
    m_timesFinishedPVP = Vorlan::SafeGet<int>(stored, "TimesFinishedPVP", 0);
    m_currentCost.reset();
    // Without an end time no period runs, so stored keys and purchases are dropped. A time that
    // passed while the game was closed is kept here and ended by the next OnUpdate.
    if (m_resetTimestamp <= 0) {
        EndPeriod();
    }
    if (m_nextExpResetTime <= 0) {
        CalculateNextExpResetTime(true);
    }
}

} // namespace vusk::game
