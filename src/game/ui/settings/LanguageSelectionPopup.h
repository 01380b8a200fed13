#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

class LanguageToggle;

/// Lists every language that the game speaks, each in its own words, and switches to the one that is tapped at once:
/// every text on screen redraws, this list included. It stays open until it is closed.
class LanguageSelectionPopup final : public Popup {
public:
    static void Describe(engine::Type<LanguageSelectionPopup>& type);

    const std::vector<engine::Ref<LanguageToggle>>& Languages() const { return m_languages; }

    void OnLanguageSelected(const std::string& language);

protected:
    void OnCreate() override;

private:
    void FitContainer() const;

    engine::Ref<LanguageToggle> m_languageTemplate;
    engine::Ref<engine::Node> m_container;
    std::vector<engine::Ref<LanguageToggle>> m_languages;
};

} // namespace vusk::game
