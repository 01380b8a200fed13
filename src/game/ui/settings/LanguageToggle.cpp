#include "game/ui/settings/LanguageToggle.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/LocaliseText.h"

namespace vusk::game {

void LanguageToggle::Describe(engine::Type<LanguageToggle>& type) {
    type.Field("activeState", &LanguageToggle::m_activeState)
        .Field("inactiveState", &LanguageToggle::m_inactiveState)
        .Field("languageNames", &LanguageToggle::m_languageNames)
        .Action("OnClicked", &LanguageToggle::OnClicked);
}

void LanguageToggle::SetLanguage(std::string_view titleKey, std::string language) {
    m_language = std::move(language);
    for (const auto& name : m_languageNames) {
        if (name) {
            name->SetKey(titleKey);
        }
    }
}

void LanguageToggle::SetActive(bool active) {
    UIExtensions::SetVisible(m_activeState, active);
    UIExtensions::SetVisible(m_inactiveState, !active);
}

void LanguageToggle::OnClicked() {
    OnLanguageSelected.Raise(m_language);
}

} // namespace vusk::game
