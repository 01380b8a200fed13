#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/widgets/ButtonStates.h"

namespace vusk::engine {
class Text;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// One text in one look of a ZVKButton: a Text or a SmartText, never both.
class ZVKButtonText {
public:
    ZVKButtonText(ButtonStates state, engine::Text& text);
    ZVKButtonText(ButtonStates state, Vorlan::SmartText& text);

    ButtonStates ButtonState() const { return m_buttonState; }
    engine::Text* Text() const { return m_text.Get(); }
    Vorlan::SmartText* SmartText() const { return m_smartText.Get(); }

    /// Empty when its widget has gone.
    std::string GetText() const;
    void SetText(std::string_view text) const;
    void SetLocalisedText(std::string_view key) const;

private:
    ButtonStates m_buttonState = ButtonStates::Normal;
    engine::Ref<engine::Text> m_text;
    engine::Ref<Vorlan::SmartText> m_smartText;
};

} // namespace vusk::game
