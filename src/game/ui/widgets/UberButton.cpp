/*
 * Keeps seven optional look nodes in step with the button's selection state and the m_isCTA flag.
 * ShowState works out which looks belong to the state and sets the visibility of all seven, so no
 * look from an earlier state lingers. The text setters write into the look nodes whether or not
 * they are showing, and the ones for a single look use m_isCTA to choose between the plain and the
 * call-to-action node.
 */
#include "game/ui/widgets/UberButton.h"

#include "engine/canvas/text/Text.h"
#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using engine::SelectionState;

void UberButton::Describe(engine::Type<UberButton>& type) {
    type.Base<engine::Button>()
        .Field("normalState", &UberButton::m_normalState)
        .Field("highlightedState", &UberButton::m_highlightedState)
        .Field("pressedState", &UberButton::m_pressedState)
        .Field("disabledState", &UberButton::m_disabledState)
        .Field("normalCTAState", &UberButton::m_normalCTAState)
        .Field("highlightedCTAState", &UberButton::m_highlightedCTAState)
        .Field("pressedCTAState", &UberButton::m_pressedCTAState)
        .Field("isCTA", &UberButton::m_isCTA);
}

void UberButton::SetIsCTA(bool isCTA) {
    m_isCTA = isCTA;
    // The selection state has not changed, so the looks are refreshed here by hand.
    ShowState(CurrentState(), true);
}

void UberButton::ShowState(SelectionState state, bool instant) {
    Button::ShowState(state, instant);
    // Overrides the state passed in: a button that is pressed and then made unusable shows the
    // disabled look, not the pressed one.
    if (!IsInteractable()) {
        state = SelectionState::Disabled;
    }
    const bool cta = m_isCTA;
    // The rows below fill this by position, so their values must keep the order of these members.
    struct Looks {
        bool normal, highlighted, pressed, disabled, normalCTA, highlightedCTA, pressedCTA;
    };
    Looks looks{};
    switch (state) {
    case SelectionState::Normal: looks = {!cta, false, false, false, cta, false, false}; break;
    // With the flag set and no highlighted call-to-action node, normalCTA and highlightedCTA both
    // come out true: the normal form stays up, and SetVisible passes over the empty reference.
    case SelectionState::Highlighted:
        // Without a highlighted look of its own, the normal look stands in.
        looks = {!cta && !m_highlightedState, !cta, false, false, cta && !m_highlightedCTAState, cta, false};
        break;
    case SelectionState::Pressed: looks = {false, false, !cta, false, false, false, cta}; break;
    case SelectionState::Disabled: looks = {false, false, false, true, false, false, false}; break;
    // Any other state leaves the nodes as they are.
    default: return;
    }
    UIExtensions::SetVisible(m_normalState, looks.normal);
    UIExtensions::SetVisible(m_highlightedState, looks.highlighted);
    UIExtensions::SetVisible(m_pressedState, looks.pressed);
    UIExtensions::SetVisible(m_disabledState, looks.disabled);
    UIExtensions::SetVisible(m_normalCTAState, looks.normalCTA);
    UIExtensions::SetVisible(m_highlightedCTAState, looks.highlightedCTA);
    UIExtensions::SetVisible(m_pressedCTAState, looks.pressedCTA);
}

void UberButton::SetText(engine::Node* look, std::string_view text) {
    if (!look) {
        return;
    }
    if (auto* plain = look->GetComponentInChildren<engine::Text>(engine::Search::All)) {
        // Compared first, so that repeating a label does not assign it again.
        if (plain->GetText() != text) {
            plain->SetText(text);
        }
    } else if (auto* smart = look->GetComponentInChildren<Vorlan::SmartText>(engine::Search::All)) {
        if (smart->GetText() != text) {
            smart->SetText(text);
        }
    }
}

void UberButton::SetText(std::string_view text) const {
    // Pointers to the references, so none is copied. An empty one yields null, which the static
    // SetText ignores.
    for (const auto* look :
         {&m_normalState, &m_normalCTAState, &m_pressedState, &m_pressedCTAState, &m_disabledState}) {
        SetText(look->Get(), text);
    }
}

void UberButton::SetNormalText(std::string_view text) const {
    // The choice follows the flag, not what is on screen: straight after ToggleCTA the text goes
    // into the other form, before that form is shown.
    SetText((m_isCTA ? m_normalCTAState : m_normalState).Get(), text);
}

void UberButton::SetHighlightText(std::string_view text) const {
    SetText((m_isCTA ? m_highlightedCTAState : m_highlightedState).Get(), text);
}

void UberButton::SetPressedText(std::string_view text) const {
    SetText((m_isCTA ? m_pressedCTAState : m_pressedState).Get(), text);
}

void UberButton::SetDisabledText(std::string_view text) const {
    // There is one disabled look for both forms, so the flag plays no part.
    SetText(m_disabledState.Get(), text);
}

} // namespace vusk::game
