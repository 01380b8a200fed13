/*
 * Lets ZVKButton treat a Text and a SmartText alike. Each constructor fills one reference and
 * leaves the other empty, and the methods rely on that instead of storing which kind they hold.
 */
#include "game/ui/widgets/ZVKButtonText.h"

#include "engine/canvas/text/Text.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

ZVKButtonText::ZVKButtonText(ButtonStates state, engine::Text& text) : m_buttonState(state), m_text(text) {}

ZVKButtonText::ZVKButtonText(ButtonStates state, Vorlan::SmartText& text) : m_buttonState(state), m_smartText(text) {}

std::string ZVKButtonText::GetText() const {
    if (const auto* text = m_text.Get()) {
        return text->GetText();
    }
    const auto* smart = m_smartText.Get();
    return smart ? smart->GetText() : std::string();
}

void ZVKButtonText::SetText(std::string_view text) const {
    // Both writes are made without a test, because UIExtensions ignores the null one.
    UIExtensions::SetText(m_text.Get(), text);
    UIExtensions::SetText(m_smartText.Get(), text);
}

void ZVKButtonText::SetLocalisedText(std::string_view key) const {
    UIExtensions::SetLocalisedText(m_text.Get(), key);
    UIExtensions::SetLocalisedText(m_smartText.Get(), key);
}

} // namespace vusk::game
