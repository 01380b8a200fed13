#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

/// One language of the language list: its name, in itself, and whether it is the one chosen.
class LanguageToggle final : public engine::Component {
public:
    static void Describe(engine::Type<LanguageToggle>& type);

    /// The texts show the key's translation, now and after every change of language.
    void SetLanguage(std::string_view titleKey, std::string language);
    void SetActive(bool active);
    const std::string& Language() const { return m_language; }

    /// Bound to the entry's button.
    void OnClicked();

    /// With the language's resource name.
    Event<const std::string&> OnLanguageSelected;

private:
    void ShowFlag();

    engine::Ref<engine::Node> m_activeState;
    engine::Ref<engine::Node> m_inactiveState;
    std::vector<engine::Ref<Vorlan::LocaliseText>> m_languageNames;
    engine::Ref<engine::Image> m_flag;
    std::string m_language;
};

} // namespace vusk::game
