/*
 * Writes the offer for one location and keeps it up to date while it is shown. SetGroup fills in
 * the texts and remembers only the location's index; a change of language or the panel's being
 * enabled runs SetGroup again for that index. The state of the buy button is not part of this:
 * OnUpdate sets it every frame, as the gold changes.
 */
#include "game/dungeon/navigation/EnvironmentUnlockableUI.h"

#include "base/Format.h"
#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"

namespace vusk::game {

void EnvironmentUnlockableUI::Describe(engine::Type<EnvironmentUnlockableUI>& type) {
    type.Field("unlockAccessText", &EnvironmentUnlockableUI::m_unlockAccessText)
        .Field("flavourText", &EnvironmentUnlockableUI::m_flavourText)
        .Field("purchaseZVKButton", &EnvironmentUnlockableUI::m_purchaseZVKButton);
}

// EnvironmentUI shows the panel before it calls this, so anything that OnEnable wrote for the
// former location is written over here.
void EnvironmentUnlockableUI::SetGroup(const CurrencyGeneratorGroup& group) {
    m_groupIndex = group.Index();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Without the character manager or a definition the count is 0, which hides the line about
    // monsters below.
    const int monsters = characters && group.Definition() ? characters->CountUnlockedAt(group.Definition()->ID()) : 0;
    const auto stats = ManagerCollection::Get<LifetimeStats>();
    // New means beyond the highest location ever owned: with a highest of 2, location 3 is new,
    // but once 3 has been owned its monsters are not promised again. Without the statistics every
    // location counts as new.
    const bool isNew = !stats || stats->HighestOwnedEnvironment() < group.Index();
    // Until monsters come with the locations, a promise of none would only puzzle.
    if (m_unlockAccessText && isNew && monsters > 0) {
        UIExtensions::Show(m_unlockAccessText);
        m_unlockAccessText->SetKey("UNLOCK_DUNGEON", {monsters});
    } else {
        UIExtensions::Hide(m_unlockAccessText);
    }
    if (m_flavourText) {
        m_flavourText->SetKey(Format("LOCATION_{0}_DESCRIPTION", group.Index()));
    }
    // Without a definition there is no price, and the button keeps the text it had.
    if (m_purchaseZVKButton && group.Definition()) {
        m_purchaseZVKButton->SetSpecifiedText(
            NumberFormatter::CurrencyToString(group.Definition()->BasePrice(), 2, true, false));
    }
}

void EnvironmentUnlockableUI::OnEnable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &EnvironmentUnlockableUI::LanguageChanged);
    // The price is written in the language's numbers, which may have changed while the panel was hidden.
    LanguageChanged();
}

// Pairs with OnEnable, so a hidden panel gets no language events; OnEnable makes up for what it
// missed.
void EnvironmentUnlockableUI::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &EnvironmentUnlockableUI::LanguageChanged);
}

void EnvironmentUnlockableUI::LanguageChanged() {
    // Writes nothing when the generator manager or the remembered location cannot be found.
    if (const CurrencyGeneratorGroup* group = Group()) {
        SetGroup(*group);
    }
}

/// By index, since the generator manager may build its locations anew when its tables load again.
const CurrencyGeneratorGroup* EnvironmentUnlockableUI::Group() const {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    return generators ? generators->GetCurrencyGeneratorGroup(m_groupIndex) : nullptr;
}

void EnvironmentUnlockableUI::OnUpdate() {
    const CurrencyGeneratorGroup* group = Group();
    // The location is looked up afresh each frame, so the button follows the gold without
    // listening to the wallet, and no pointer to a location is held from one frame to the next.
    if (group && m_purchaseZVKButton) {
        m_purchaseZVKButton->SetState(group->CanAfford() ? ButtonStates::CTA : ButtonStates::Normal);
    }
}

} // namespace vusk::game
