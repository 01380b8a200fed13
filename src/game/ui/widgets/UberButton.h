#pragma once

#include "engine/canvas/widgets/Button.h"

namespace vusk::game {

/// A button that swaps whole looks rather than tinting one picture: normal, highlighted, pressed and disabled, and
/// call-to-action forms of the first three. Every look is optional; one that is missing is left alone. A button that
/// cannot be used shows only its disabled look, whatever the finger does.
class UberButton final : public engine::Button {
public:
    static void Describe(engine::Type<UberButton>& type);

    bool IsCTA() const { return m_isCTA; }
    /// Shows the new look at once.
    void SetIsCTA(bool isCTA);
    /// Only flips the flag: the look follows at the next change of state.
    void ToggleCTA() { m_isCTA = !m_isCTA; }

    /// The normal, pressed and disabled looks and their call-to-action forms; the highlighted ones keep theirs.
    void SetText(std::string_view text) const;
    /// Into the call-to-action form while the flag is set.
    void SetNormalText(std::string_view text) const;
    void SetHighlightText(std::string_view text) const;
    void SetPressedText(std::string_view text) const;
    void SetDisabledText(std::string_view text) const;
    /// Into the first Text under the look, or else its first SmartText, and only when it says something else.
    static void SetText(engine::Node* look, std::string_view text);

protected:
    void ShowState(engine::SelectionState state, bool instant) override;

private:
    engine::Ref<engine::Node> m_normalState;
    engine::Ref<engine::Node> m_highlightedState;
    engine::Ref<engine::Node> m_pressedState;
    engine::Ref<engine::Node> m_disabledState;
    engine::Ref<engine::Node> m_normalCTAState;
    engine::Ref<engine::Node> m_highlightedCTAState;
    engine::Ref<engine::Node> m_pressedCTAState;
    bool m_isCTA = false;
};

} // namespace vusk::game
