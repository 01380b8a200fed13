/*
 * Counts how often a game event has happened and shows a popup when the count reaches one of the
 * configured points. The count is kept in key-value storage under the trigger's own profile name.
 * RateGameTrigger feeds it from purchases of one chosen generator group, listening between
 * Initialise and Shutdown.
 */
#include "game/social/PopupTrigger.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

void PopupTrigger::Describe(engine::Type<PopupTrigger>& type) {
    type.Base<engine::Component>().Field("triggerPoints", &PopupTrigger::m_triggerPoints);
}

void PopupTrigger::SaveProfile() {
    Vorlan::KeyValueStorage::SetValue(TriggerProfileName(), m_triggerCount);
}

void PopupTrigger::LoadProfile() {
    // With nothing stored the count starts at 0.
    m_triggerCount = Vorlan::KeyValueStorage::GetValue<int>(TriggerProfileName(), 0);
}

void PopupTrigger::OnTriggerHit() {
    if (m_triggerCount == SWITCHED_OFF) {
        return;
    }
    // Raised before the comparison, so points 3 and 10 show the popup on the third and tenth hits.
    // A trigger that is switched off stops counting as well.
    ++m_triggerCount;
    for (const int point : m_triggerPoints) {
        if (point == m_triggerCount) {
            if (const auto transitions = ManagerCollection::Get<SceneTransitionManager>()) {
                transitions->ShowPopup(TriggeredPopup());
            }
        }
    }
}

void RateGameTrigger::Describe(engine::Type<RateGameTrigger>& type) {
    type.Base<PopupTrigger>().Field("environmentIndex", &RateGameTrigger::m_environmentIndex);
}

void RateGameTrigger::Initialise() {
    if (const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        generators->OnGeneratorGroupPurchased.Add(this, &RateGameTrigger::OnEnvironmentPurchased);
    }
}

void RateGameTrigger::Shutdown() {
    if (const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        // Names the same object and method as the Add in Initialise, to undo that subscription.
        generators->OnGeneratorGroupPurchased.Remove(this, &RateGameTrigger::OnEnvironmentPurchased);
    }
}

void RateGameTrigger::OnEnvironmentPurchased(int index) {
    if (index == m_environmentIndex) {
        OnTriggerHit();
    }
}

} // namespace vusk::game
