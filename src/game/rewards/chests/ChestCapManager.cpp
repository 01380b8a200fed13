/*
 * Keeps the daily purchase count in memory and in the profile. Changes to the count queue a save,
 * which later writes count, day and month together; loading reads them back, and the cap is then
 * taken from the restrictions.
 */
#include "game/rewards/chests/ChestCapManager.h"

#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

void ChestCapManager::QueueSave() {
    // Without a profile the change lives in memory only.
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void ChestCapManager::IncrementCounter() {
    ++m_chestsPurchased;
    QueueSave();
}

void ChestCapManager::ResetChestCounterIfNewDay() {
    const DateTime now = ZVKTime::UtcNow();
    // Both parts are needed: from 5 January to 5 February the day is equal and only the month
    // differs.
    if (now.Day() != m_currentDay || now.Month() != m_currentMonth) {
        ResetChestCounter(now);
    }
}

void ChestCapManager::ResetChestCounter(DateTime time) {
    m_chestsPurchased = 0;
    m_currentDay = time.Day();
    m_currentMonth = time.Month();
    QueueSave();
}

void ChestCapManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    // Clears old entries first, so that only these three keys remain.
    stored->BulkClear();
    stored->BulkSet("count", m_chestsPurchased);
    stored->BulkSet("day", m_currentDay);
    stored->BulkSet("month", m_currentMonth);
    stored->FinishBulk();
}

void ChestCapManager::LoadProfile() {
    m_chestsPurchased = 0;
    if (const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY)) {
        m_chestsPurchased = stored->Get<int>("count", 0);
        // A missing day reads as 0, which no date has, so the next day check resets the counter.
        m_currentDay = stored->Get<int>("day", 0);
        m_currentMonth = stored->Get<int>("month", 0);
    }
}

void ChestCapManager::PostLoadProfile() {
    m_chestCap = RestrictionsManager::Current().gachaLimit;
}

} // namespace vusk::game
