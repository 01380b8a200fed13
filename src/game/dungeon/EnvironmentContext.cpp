#include "game/dungeon/EnvironmentContext.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view STORAGE_KEY = "vusk:envc";
constexpr std::string_view MULTIBUY = "multibuy";

} // namespace

void EnvironmentContext::Initialise() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &EnvironmentContext::OnPrestige);
    }
}

void EnvironmentContext::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.RemoveAll(this);
    }
}

void EnvironmentContext::OnPrestige() {
    if (m_multiBuyStage != MultiBuyStages::Max) {
        SetMultiBuyStageInternal(MultiBuyStages::X1, false);
    }
}

void EnvironmentContext::ToggleMultiBuyStage() {
    const int next = static_cast<int>(m_multiBuyStage) + 1;
    SetMultiBuyStageInternal(
        next > static_cast<int>(MultiBuyStages::Max) ? MultiBuyStages::X1 : static_cast<MultiBuyStages>(next), false);
}

void EnvironmentContext::SetMultiBuyStageInternal(MultiBuyStages stage, bool isLoadedValue) {
    if (stage == m_multiBuyStage && !isLoadedValue) {
        return;
    }
    m_multiBuyStage = stage;
    switch (stage) {
    case MultiBuyStages::X1:
    case MultiBuyStages::Max: m_multiBuyValue = 1; break;
    case MultiBuyStages::X10: m_multiBuyValue = 10; break;
    case MultiBuyStages::X50: m_multiBuyValue = 50; break;
    }
    OnMultiBuyValueChanged.Raise();
    if (!isLoadedValue) {
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(this);
        }
    }
}

void EnvironmentContext::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(STORAGE_KEY);
    stored->BulkClear();
    stored->BulkSet(MULTIBUY, static_cast<int>(m_multiBuyStage));
    stored->FinishBulk();
}

void EnvironmentContext::LoadProfile() {
    if (const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(STORAGE_KEY)) {
        // A stage that no version of the game wrote falls back to one level a tap.
        const auto stage = static_cast<MultiBuyStages>(stored->Get<int>(MULTIBUY, 0));
        m_multiBuyStage = IsDefined(stage) ? stage : MultiBuyStages::X1;
    }
}

void EnvironmentContext::PostLoadProfile() {
    SetMultiBuyStageInternal(m_multiBuyStage, true);
}

} // namespace vusk::game
