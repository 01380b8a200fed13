#pragma once

#include "game/ui/widgets/ButtonStates.h"
#include "game/ui/widgets/Clickable.h"
#include "game/ui/widgets/ZVKButtonText.h"
#include "vorlan/localisation/ILocalisedButton.h"

#include <array>
#include <optional>
#include <vector>

namespace vusk::engine {
class Selectable;
}

namespace vusk::game {

class HitArea;

/// The game's button. It has a normal look, and may have a call-to-action and a disabled look, each a child node with
/// texts of its own; it shows one of them, takes no touches while disabled, and writes one label into the texts of
/// every look. It raises OnButtonPressed and OnButtonReleased as the finger goes down and up, for sounds and effects.
///
/// It needs a HitArea on its node, which takes its touches; without one it keeps the look it was made with. A
/// LocaliseText on its node gives every look the translation of `localisationKey`.
class ZVKButton final : public Clickable,
                        public engine::IPressHandler,
                        public engine::IHoverHandler,
                        public Vorlan::ILocalisedButton {
public:
    using ButtonStates = game::ButtonStates;

    static void Describe(engine::Type<ZVKButton>& type);

    ButtonStates CurrentState() const { return m_currentState; }
    ButtonStates TargetState() const { return m_targetState; }
    const std::string& LocalisationKey() const { return m_localisationKey; }

    /// Before the button is made, the state is remembered and shown then. The current state changes nothing.
    void SetState(ButtonStates state);

    /// The look of a state; the normal look for a state that has none.
    engine::Node* GetState(ButtonStates state) const;
    /// Shows that look alone and lets its Selectable, if any, follow the pointer.
    void SetViewState(engine::Node* desiredState);
    void SetActiveSelectable(engine::Node* target);

    /// Every text of every look.
    void SetText(std::string_view text) override;
    void SetLocalisedText(std::string_view key);
    /// The texts of one look only.
    void SetText(ButtonStates state, std::string_view text);

    /// The extra texts named on the button, such as a price.
    void SetSpecifiedText(std::string_view text);
    void SetSpecifiedLocalisedText(std::string_view key);

    /// The first text of the last look, of normal, call to action and disabled, that has any. Empty when none has.
    std::string GetText();

    const std::string& GetLocalisationKey() const override { return m_localisationKey; }
    HitArea* GetHitArea() const;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    void OnCreate() override;
    void CheckContent() const override;

    Event<> OnButtonPressed;
    Event<> OnButtonReleased;

private:
    void CacheTextComponents();
    std::vector<ZVKButtonText>* TextsOf(ButtonStates state);
    engine::Node* LookOf(ButtonStates state) const;

    engine::Ref<engine::Node> m_normalState;
    engine::Ref<engine::Node> m_ctaState;
    engine::Ref<engine::Node> m_disabledState;
    std::string m_localisationKey;
    ButtonStates m_targetState = ButtonStates::Normal;
    std::vector<engine::Ref<engine::Text>> m_specifiedTexts;
    std::vector<engine::Ref<Vorlan::SmartText>> m_specifiedSmartTexts;

    engine::Ref<engine::Selectable> m_activeSelectable;
    engine::Ref<HitArea> m_hitArea;
    ButtonStates m_currentState = ButtonStates::MAX;
    std::array<std::optional<std::vector<ZVKButtonText>>, 3> m_buttonTexts;
    bool m_textsCached = false;
};

} // namespace vusk::game
