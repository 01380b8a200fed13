/*
 * Shows one language as a list entry: its translated name, its flag and a chosen or not chosen
 * state. SetLanguage stores the resource name, from which the flag's asset name is built and which
 * a click later reports. The entry does not mark itself when clicked; whoever listens calls
 * SetActive.
 */
#include "game/ui/settings/LanguageToggle.h"

#include "engine/canvas/Image.h"
#include "engine/content/Asset.h"
#include "engine/content/Type.h"
#include "engine/render/Sprite.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/LocaliseText.h"

#include <cctype>
#include <stdexcept>

namespace vusk::game {

void LanguageToggle::Describe(engine::Type<LanguageToggle>& type) {
    type.Field("activeState", &LanguageToggle::m_activeState)
        .Field("inactiveState", &LanguageToggle::m_inactiveState)
        .Field("languageNames", &LanguageToggle::m_languageNames)
        .Field("flag", &LanguageToggle::m_flag)
        .Action("OnClicked", &LanguageToggle::OnClicked);
}

void LanguageToggle::SetLanguage(std::string_view titleKey, std::string language) {
    // Must come before ShowFlag, which reads m_language.
    m_language = std::move(language);
    for (const auto& name : m_languageNames) {
        if (name) {
            name->SetKey(titleKey);
        }
    }
    ShowFlag();
}

/// A language with a flag among the icons, such as "ui/icons/flag-german", shows it; another keeps the globe.
void LanguageToggle::ShowFlag() {
    if (!m_flag) {
        return;
    }
    std::string name = "ui/icons/flag-";
    // "German" becomes "ui/icons/flag-german". The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (const char letter : m_language) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    try {
        // The sprite is loaded before SetImage is called, so a failed load leaves the current
        // picture in place.
        UIExtensions::SetImage(m_flag.Get(), engine::LoadAsset<engine::Sprite>(name));
    } catch (const std::exception&) {
        // No flag is drawn for this language.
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
