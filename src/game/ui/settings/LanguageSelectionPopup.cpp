/*
 * Creates one entry per available language, marks the current one and sizes the container to hold
 * them all. A tap comes back through the entry's event to OnLanguageSelected, which moves the mark
 * and then switches the language. Entries are told apart by resource name, which is also what the
 * event carries.
 */
#include "game/ui/settings/LanguageSelectionPopup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/StackLayout.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/ui/settings/LanguageToggle.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {

using Vorlan::Localisation;

void LanguageSelectionPopup::Describe(engine::Type<LanguageSelectionPopup>& type) {
    type.Base<Popup>()
        .Field("languageTemplate", &LanguageSelectionPopup::m_languageTemplate)
        .Field("container", &LanguageSelectionPopup::m_container);
}

void LanguageSelectionPopup::OnCreate() {
    Popup::OnCreate();
    m_languages.clear();
    for (const Localisation::Language& language : Localisation::Languages()) {
        LanguageToggle& entry = engine::Instantiate(*m_languageTemplate, m_container.Get());
        entry.GetNode().SetName(language.LanguageNameLocalisationKey);
        entry.GetNode().SetActive(true);
        entry.SetLanguage(language.LanguageNameLocalisationKey, language.ResourceName);
        entry.SetActive(language.ResourceName == Localisation::CurrentLanguage());
        entry.OnLanguageSelected.Add(this, &LanguageSelectionPopup::OnLanguageSelected);
        m_languages.emplace_back(entry);
    }
    FitContainer();
}

/// Tall enough for every entry, with the stack's gaps and padding.
void LanguageSelectionPopup::FitContainer() const {
    auto* box = m_container->GetComponent<engine::RectTransform>();
    const auto* stack = m_container->GetComponent<engine::VerticalLayout>();
    const auto* entry = m_languageTemplate->GetComponent<engine::RectTransform>();
    // With no entries the gap count below would be -1, so the container keeps the size it has.
    if (!box || !stack || !entry || m_languages.empty()) {
        return;
    }
    const auto count = static_cast<float>(m_languages.size());
    const engine::Vec4 padding = stack->Padding();
    // There is one gap fewer than there are entries. Five entries 80 high, with gaps of 10 and
    // padding of 20 at each end, give 400 + 40 + 40 = 480.
    box->SetSize(1, entry->Size().y * count + stack->Spacing() * (count - 1) + padding.y + padding.w);
}

void LanguageSelectionPopup::OnLanguageSelected(const std::string& language) {
    // Visits every entry, so the old mark goes as the new one appears; a name that matches none
    // clears them all.
    for (const auto& entry : m_languages) {
        entry->SetActive(entry->Language() == language);
    }
    Localisation::SetLanguage(language);
}

} // namespace vusk::game
