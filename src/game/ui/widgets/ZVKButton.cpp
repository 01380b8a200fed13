/*
 * Shows one of up to three look nodes and keeps the hit area, the active Selectable and the labels
 * in line with it. OnCreate finds the HitArea and then applies the remembered target state; from
 * then on SetState switches looks directly. Label writes go through a cache of the texts under
 * each look, built on first use, so they work before OnCreate too. Pointer events go to the
 * Selectable of the shown look, and presses and releases are then raised as the button's own
 * events.
 */
#include "game/ui/widgets/ZVKButton.h"

#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/content/Type.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

#include <stdexcept>

namespace vusk::game {

namespace {

// The order matters to GetText, where a later look wins. The values also index m_buttonTexts, so
// each must stay below its size of 3.
constexpr std::array LOOKS{ButtonStates::Normal, ButtonStates::CTA, ButtonStates::Disabled};

} // namespace

// Only what is set up in content is described. The current state, the hit area and the text cache
// are worked out at run time.
void ZVKButton::Describe(engine::Type<ZVKButton>& type) {
    type.Base<Clickable>()
        .Field("normalState", &ZVKButton::m_normalState)
        .Field("ctaState", &ZVKButton::m_ctaState)
        .Field("disabledState", &ZVKButton::m_disabledState)
        .Field("localisationKey", &ZVKButton::m_localisationKey)
        .Field("targetState", &ZVKButton::m_targetState)
        .Field("specifiedTexts", &ZVKButton::m_specifiedTexts)
        .Field("specifiedSmartTexts", &ZVKButton::m_specifiedSmartTexts);
}

void ZVKButton::OnCreate() {
    if (!m_textsCached) {
        CacheTextComponents();
    }
    // Must come before SetState, which only remembers the state while m_hitArea is empty.
    m_hitArea = GetComponent<HitArea>();
    SetState(m_targetState);
}

void ZVKButton::CheckContent() const {
    if (!m_normalState) {
        throw std::invalid_argument("a ZVKButton needs its normalState");
    }
    if (!GetComponent<HitArea>()) {
        throw std::invalid_argument("a ZVKButton takes touches through a HitArea on its node, and this one has none");
    }
    // MAX is the starting value of m_currentState and means that no look has been applied. As a
    // target it would equal that value, and SetState would return without choosing a look.
    if (m_targetState == ButtonStates::MAX) {
        throw std::invalid_argument("MAX is not a look");
    }
}

HitArea* ZVKButton::GetHitArea() const {
    return m_hitArea.Get();
}

void ZVKButton::SetState(ButtonStates state) {
    if (!m_hitArea) {
        m_targetState = state;
        return;
    }
    if (state == m_currentState) {
        return;
    }
    // Falls back to the normal node, so a button without a call-to-action look stays visible in
    // that state.
    engine::Node* look = GetState(state);
    // Follows the state rather than the node: a disabled button that has to borrow the normal look
    // still takes no touches.
    m_hitArea->SetEnabled(state != ButtonStates::Disabled);
    SetViewState(look);
    m_currentState = state;
}

engine::Node* ZVKButton::LookOf(ButtonStates state) const {
    switch (state) {
    case ButtonStates::Disabled: return m_disabledState.Get();
    case ButtonStates::CTA: return m_ctaState.Get();
    case ButtonStates::Normal: return m_normalState.Get();
    default: return nullptr;
    }
}

engine::Node* ZVKButton::GetState(ButtonStates state) const {
    engine::Node* look = LookOf(state);
    return look ? look : m_normalState.Get();
}

void ZVKButton::SetViewState(engine::Node* desiredState) {
    for (const ButtonStates state : LOOKS) {
        if (engine::Node* look = LookOf(state)) {
            // Compares nodes, not states, so a borrowed normal look is switched on as well. A null
            // desiredState hides every look.
            look->SetActive(look == desiredState);
        }
    }
    SetActiveSelectable(desiredState);
}

void ZVKButton::SetActiveSelectable(engine::Node* target) {
    // Replaced on every switch, even by null, so that pointer events do not go on to the
    // Selectable of a hidden look.
    m_activeSelectable = target ? target->GetComponent<engine::Selectable>() : nullptr;
}

void ZVKButton::CacheTextComponents() {
    // The search is made once; texts added under a look afterwards are not picked up.
    m_textsCached = true;
    for (const ButtonStates state : LOOKS) {
        auto& texts = m_buttonTexts[static_cast<std::size_t>(state)];
        texts.reset();
        const engine::Node* look = LookOf(state);
        if (!look) {
            continue;
        }
        texts.emplace();
        // SmartTexts go in first, so the front entry that GetText reads is a plain Text only when
        // the look has no SmartText.
        for (Vorlan::SmartText* text : look->GetComponentsInChildren<Vorlan::SmartText>(engine::Search::All)) {
            texts->emplace_back(state, *text);
        }
        for (engine::Text* text : look->GetComponentsInChildren<engine::Text>(engine::Search::All)) {
            texts->emplace_back(state, *text);
        }
    }
}

std::vector<ZVKButtonText>* ZVKButton::TextsOf(ButtonStates state) {
    if (!m_textsCached) {
        CacheTextComponents();
    }
    auto& texts = m_buttonTexts[static_cast<std::size_t>(state)];
    // Null means that the look's node is missing; a look without texts gives an empty list
    // instead.
    return texts ? &*texts : nullptr;
}

void ZVKButton::SetText(std::string_view text) {
    for (const ButtonStates state : LOOKS) {
        SetText(state, text);
    }
}

void ZVKButton::SetText(ButtonStates state, std::string_view text) {
    // MAX has no slot in m_buttonTexts, so it must not reach TextsOf.
    if (state == ButtonStates::MAX) {
        return;
    }
    if (const auto* texts = TextsOf(state)) {
        for (const ZVKButtonText& entry : *texts) {
            entry.SetText(text);
        }
    }
}

void ZVKButton::SetLocalisedText(std::string_view key) {
    // A LocaliseText on the button writes the key's text into every look, and again after a change of language.
    m_localisationKey.assign(key);
    if (auto* localiser = GetComponent<Vorlan::LocaliseText>()) {
        localiser->SetKey(key);
        return;
    }
    for (const ButtonStates state : LOOKS) {
        if (const auto* texts = TextsOf(state)) {
            for (const ZVKButtonText& entry : *texts) {
                entry.SetLocalisedText(key);
            }
        }
    }
}

void ZVKButton::SetSpecifiedText(std::string_view text) {
    for (const auto& entry : m_specifiedTexts) {
        UIExtensions::SetText(entry.Get(), text);
    }
    for (const auto& entry : m_specifiedSmartTexts) {
        UIExtensions::SetText(entry.Get(), text);
    }
}

void ZVKButton::SetSpecifiedLocalisedText(std::string_view key) {
    for (const auto& entry : m_specifiedTexts) {
        UIExtensions::SetLocalisedText(entry.Get(), key);
    }
    for (const auto& entry : m_specifiedSmartTexts) {
        UIExtensions::SetLocalisedText(entry.Get(), key);
    }
}

std::string ZVKButton::GetText() {
    std::optional<std::string> found;
    for (const ButtonStates state : LOOKS) {
        if (const auto* texts = TextsOf(state); texts && !texts->empty()) {
            // Overwritten by each later look that has texts: with "Buy" in the normal look and
            // "Sold" in the disabled one, the result is "Sold", whichever is showing.
            found = texts->front().GetText();
        }
    }
    return found.value_or(std::string());
}

void ZVKButton::OnPointerDown(const engine::PointerEvent& event) {
    // The look reacts first and listeners hear of the press afterwards. Without a Selectable the
    // event is still raised.
    if (auto* selectable = m_activeSelectable.Get()) {
        selectable->OnPointerDown(event);
    }
    OnButtonPressed.Raise();
}

void ZVKButton::OnPointerUp(const engine::PointerEvent& event) {
    if (auto* selectable = m_activeSelectable.Get()) {
        selectable->OnPointerUp(event);
    }
    OnButtonReleased.Raise();
}

void ZVKButton::OnPointerEnter(const engine::PointerEvent& event) {
    if (auto* selectable = m_activeSelectable.Get()) {
        selectable->OnPointerEnter(event);
    }
}

void ZVKButton::OnPointerExit(const engine::PointerEvent& event) {
    if (auto* selectable = m_activeSelectable.Get()) {
        selectable->OnPointerExit(event);
    }
}

} // namespace vusk::game
