/*
 * Decides when the next free chest is ready and which one it is, from two stored values: the time
 * of the last collection and the id of the waiting chest. While the id is empty, OnUpdate compares
 * the clock with the end of the cool-down, then has GenerateFreeChest draw a row and keeps its id.
 * A set id stops further draws until StartNextTimer clears it, as OpenChest does before it passes
 * the chest to ChestRewardManager. UseTable replaces the table and its weight total together,
 * since the draw relies on both matching.
 */
#include "game/rewards/chests/FreeChestManager.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/app/tuning/TimerValues.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

void FreeChestDefinition::Describe(engine::Type<FreeChestDefinition>& type) {
    type.Field("chestId", &FreeChestDefinition::m_chestId).Field("weighting", &FreeChestDefinition::m_weighting);
}

void FreeChestManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<FreeChestDatabase> table;
    loader.Load("Data/FreeChestDatabase", table);
    const auto timers = loader.Load<TimerValues>("Data/TimerValuesDatabase");
    // A missing table becomes an empty one, because other methods dereference the pointer without
    // a check. Missing timers keep the present cool-down.
    UseTable(table ? table : std::make_shared<FreeChestDatabase>(),
             timers ? timers->FreeChestSeconds() : m_timerSeconds);
}

void FreeChestManager::UseTable(std::shared_ptr<const FreeChestDatabase> table, int timerSeconds) {
    m_freeChestDatabase = std::move(table);
    m_totalWeighting = 0;
    for (const auto& row : *m_freeChestDatabase) {
        m_totalWeighting += row->Weighting();
    }
    m_timerSeconds = timerSeconds;
}

double FreeChestManager::SecondsRemaining() const {
    if (m_lastChestCollectedTime == DateTime::MinValue()) {
        return 0;
    }
    const auto elapsed = static_cast<float>((ZVKTime::UtcNow() - m_lastChestCollectedTime).TotalSeconds());
    // Bounded at 0 once the cool-down is over: of 14400 seconds, 14000 elapsed leave 400 and 15000
    // elapsed leave 0.
    return std::max(0.0f, static_cast<float>(m_timerSeconds) - elapsed);
}

void FreeChestManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void FreeChestManager::Badge(bool ready) {
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->BadgeArea(GameAreas::FreeChest, ready ? BadgeTypes::Exclaimation : BadgeTypes::None, ready ? -1 : 0);
    }
}

void FreeChestManager::OnUpdate() {
    if (!m_nextChestId.empty() || m_lastChestCollectedTime == DateTime::MinValue()) {
        return;
    }
    if (ZVKTime::UtcNow() >= m_lastChestCollectedTime.AddSeconds(m_timerSeconds)) {
        m_nextChestId = GenerateFreeChest();
        QueueSave();
        Badge(true);
    }
}

// Draws a number up to the weight total and subtracts row after row until it reaches 0 or less.
// With weights 1, 3 and 6 a draw of 3.5 falls to 2.5, then to -0.5, so the second row is picked.
// An empty table gives an empty id.
std::string FreeChestManager::GenerateFreeChest() const {
    if (m_freeChestDatabase->Count() == 0) {
        return {};
    }
    // Stands in when the loop ends without a pick, as when rounding leaves a sliver of the draw
    // after the last row.
    const std::string fallback = (*m_freeChestDatabase)[0]->ID();
    float drawn = engine::GameRandom().Range(0.0f, m_totalWeighting);
    for (const auto& row : *m_freeChestDatabase) {
        // Without this skip a draw of exactly 0 would land on a leading row of weight 0.
        if (row->Weighting() <= 0) {
            continue;
        }
        drawn -= row->Weighting();
        if (drawn <= 0) {
            return row->ID();
        }
    }
    return fallback;
}

void FreeChestManager::OpenChest() {
    if (m_nextChestId.empty()) {
        ZVKLog::Error("Attempted to open a chest when one isn't ready!");
        return;
    }
    // Copied first, because StartNextTimer clears the member.
    const std::string chestId = m_nextChestId;
    Badge(false);
    StartNextTimer();
    // Stored together with the chest's owed contents, which the flow stores at once: a stop in between must not
    // leave the chest both owed and ready to open again.
    SaveProfile();
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto flow = ManagerCollection::Get<ChestRewardManager>();
    if (const auto chest = chests ? chests->MakeChest(chestId) : nullptr; chest && flow) {
        flow->ObtainChest(chest, EconomyTracking::Context::Free_Chest, nullptr, false);
    }
}

void FreeChestManager::OpenChestInfo() {
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto chest = chests && !m_nextChestId.empty() ? chests->MakeChest(m_nextChestId) : nullptr;
    if (!chest) {
        return;
    }
    // OpenChest checks again that a chest is waiting when the callback runs, so a second call
    // opens nothing. The callback holds a plain pointer to this manager and must not outlive it.
    ChestInfoPopup::ShowPopup(*this, chest, ChestInfoDisplayType::InfoOnly, [this] { OpenChest(); }, nullptr, false);
}

void FreeChestManager::StartNextTimer() {
    m_lastChestCollectedTime = ZVKTime::UtcNow();
    m_nextChestId.clear();
    QueueSave();
}

void FreeChestManager::ForceNextFreeChest(const std::string& chestId) {
    if (!m_freeChestDatabase->GetDefinitionByStringId(chestId, false)) {
        ZVKLog::Error("Attempting to force the next free chest to an invalid chest!");
        return;
    }
    m_nextChestId = chestId;
    QueueSave();
}

void FreeChestManager::SetChestAvailable() {
    m_lastChestCollectedTime = DateTime::MinValue();
    QueueSave();
}

void FreeChestManager::DebugSetShorterTime() {
    // Moves the start so that 120 seconds remain whatever the timer's length: with 14400 seconds
    // the start lies 14280 seconds back. This queues no save of its own.
    m_lastChestCollectedTime = ZVKTime::UtcNow().AddSeconds(-(m_timerSeconds - 120));
}

void FreeChestManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    stored->BulkClear();
    stored->BulkSet("NextChestId", m_nextChestId);
    stored->BulkSet("LastCollectedTimestamp", m_lastChestCollectedTime);
    stored->FinishBulk();
}

void FreeChestManager::LoadProfile() {
    if (const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY)) {
        m_nextChestId = stored->Get<std::string>("NextChestId", "");
        m_lastChestCollectedTime = stored->Get<DateTime>("LastCollectedTimestamp", ZVKTime::UtcNow());
    } else {
        m_nextChestId.clear();
        m_lastChestCollectedTime = ZVKTime::UtcNow();
    }
}

void FreeChestManager::PostLoadProfile() {
    // A chest restored from the profile needs its badge set here, since OnUpdate returns early
    // while an id is present and would not set it.
    if (!m_nextChestId.empty()) {
        Badge(true);
    }
}

} // namespace vusk::game
