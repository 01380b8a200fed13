/*
 * Keeps the multi-buy stage and the number of levels that follows from it. Player changes,
 * prestige and loading all end in SetMultiBuyStageInternal, which raises the event and, unless the
 * value was loaded, queues a save. Loading takes two steps: LoadProfile only stores the stage,
 * PostLoadProfile applies it.
 */
#include "game/dungeon/EnvironmentContext.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

// Without an area manager the area counts as closed.
bool IsMultibuyOpen() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(GameAreas::Multibuy).IsAvailable();
}

} // namespace

void EnvironmentContext::ToggleMultiBuyStage() {
    int next = static_cast<int>(m_multiBuyStage) + 1;
    // With the area closed X1 skips straight to Max, and the next tap goes one past Max and so
    // wraps to X1.
    if (m_multiBuyStage == MultiBuyStages::X1 && !IsMultibuyOpen()) {
        next = static_cast<int>(MultiBuyStages::Max);
    }
    if (next > static_cast<int>(MultiBuyStages::Max)) {
        next = static_cast<int>(MultiBuyStages::X1);
    }
    SetMultiBuyStageInternal(static_cast<MultiBuyStages>(next), false);
}

void EnvironmentContext::SetMultiBuyStageInternal(MultiBuyStages stage, bool isLoadedValue) {
    // A loaded stage must pass this check even when equal, because LoadProfile has already written
    // it to the field; otherwise the value would not be derived from it and no listener would hear
    // of it.
    if (stage == m_multiBuyStage && !isLoadedValue) {
        return;
    }
    m_multiBuyStage = stage;
    switch (stage) {
    case MultiBuyStages::X1:
    case MultiBuyStages::Max: m_multiBuyValue = 1; break;
    case MultiBuyStages::X10: m_multiBuyValue = 10; break;
    case MultiBuyStages::X50: m_multiBuyValue = 50; break;
    default: break;
    }
    OnMultiBuyValueChanged.Raise();
    if (!isLoadedValue) {
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(m_owner ? m_owner : this);
        }
    }
}

void EnvironmentContext::Initialise() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &EnvironmentContext::OnPrestige);
    }
}

void EnvironmentContext::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Remove(this, &EnvironmentContext::OnPrestige);
    }
}

void EnvironmentContext::OnPrestige() {
    if (m_multiBuyStage != MultiBuyStages::Max) {
        SetMultiBuyStageInternal(MultiBuyStages::X1, false);
    }
}

void EnvironmentContext::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    // Old entries are cleared first, so the dictionary holds nothing but the stage when the bulk
    // write is finished.
    stored->BulkClear();
    stored->BulkSet("multibuy", static_cast<int>(m_multiBuyStage));
    stored->FinishBulk();
}

void EnvironmentContext::LoadProfile() {
    // With nothing stored the present stage stays, and PostLoadProfile still announces it.
    if (const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY)) {
        // A stage that no version of the game wrote falls back to one level a tap.
        const auto stage = static_cast<MultiBuyStages>(stored->Get<int>("multibuy", 0));
        m_multiBuyStage = IsDefined(stage) ? stage : MultiBuyStages::X1;
    }
}

void EnvironmentContext::PostLoadProfile() {
    SetMultiBuyStageInternal(m_multiBuyStage, true);
}

} // namespace vusk::game
