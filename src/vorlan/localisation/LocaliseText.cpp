/*
 * Puts the translation of a key into the widget on the same node. The key is the one set here or,
 * failing that, the widget's own; OnLocalise translates it and SetValue hands the text on.
 */
#include "vorlan/localisation/LocaliseText.h"

#include "engine/canvas/text/Text.h"
#include "engine/content/Type.h"
#include "vorlan/localisation/ILocalisedButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::Vorlan {

void LocaliseText::Describe(engine::Type<LocaliseText>& type) {
    type.Field("key", &LocaliseText::m_key);
}

void LocaliseText::SetKey(std::string_view key) {
    // Parameters from an earlier call stay in force.
    m_key.assign(key);
    OnLocalise();
}

void LocaliseText::SetKey(std::string_view key, std::vector<FormatArg> parameters) {
    // Stored first, because SetKey fills the text at once.
    m_parameters = std::move(parameters);
    SetKey(key);
}

void LocaliseText::SetParameters(std::vector<FormatArg> parameters) {
    m_parameters = std::move(parameters);
    OnLocalise();
}

void LocaliseText::SetValue(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // The widgets are looked up once, even when none is found, so one added later is not noticed.
    if (!std::exchange(m_hasCached, true)) {
        m_cachedButton = GetComponent<ILocalisedButton>();
        m_cachedText = GetComponent<engine::Text>();
        m_cachedSmartText = GetComponent<SmartText>();
    }
    if (m_cachedButton) {
        m_cachedButton->SetText(text);
    } else if (m_cachedText) {
        m_cachedText->SetText(text);
    } else if (m_cachedSmartText) {
        m_cachedSmartText->SetText(text);
    }
}

void LocaliseText::OnLocalise() {
    if (m_key.empty()) {
        // Must happen before the first SetValue, which overwrites the text that served as the key.
        m_key = KeyOfWidget();
    }
    if (!m_key.empty() && Localisation::StringsLoaded()) {
        // Without parameters the text is not treated as a pattern, so its braces stay as written.
        SetValue(m_parameters ? Localisation::TranslateWithParameter(m_key, *m_parameters)
                              : Localisation::Translate(m_key));
    }
}

void LocaliseText::CheckContent() const {
    if (const std::string key = KeyOfWidget(); m_key.empty() && !key.empty()) {
        RequireTranslation(key);
    }
}

std::string LocaliseText::KeyOfWidget() const {
    // Keeps the order of SetValue, so that the key comes from the widget that receives the text.
    if (const auto* button = GetComponent<ILocalisedButton>()) {
        return button->GetLocalisationKey();
    }
    if (const auto* text = GetComponent<engine::Text>()) {
        return text->GetText();
    }
    const auto* smartText = GetComponent<SmartText>();
    return smartText ? smartText->GetText() : std::string();
}

} // namespace vusk::Vorlan
