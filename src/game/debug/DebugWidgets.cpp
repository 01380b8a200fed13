/*
 * Null-tolerant helpers that read and write the debug tabs' controls, plus a component that
 * captions a node at creation. Reads go through InputText, which turns a missing field into an
 * empty string before the number parsers see it. The switch helpers keep no flag of their own: the
 * button's look is the state.
 */
#include "game/debug/DebugWidgets.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void ShowText(const engine::Ref<Vorlan::SmartText>& text, std::string_view shown) {
    // Text that already matches is not set again, so a caller may repeat this every frame with an
    // unchanged value.
    if (text && text->GetText() != shown) {
        text->SetText(shown);
    }
}

void ShowText(const engine::Ref<engine::Text>& text, std::string_view shown) {
    if (text && text->GetText() != shown) {
        text->SetText(shown);
    }
}

std::string InputText(const engine::Ref<engine::InputField>& input) {
    return input ? input->GetText() : std::string();
}

void SetInputText(const engine::Ref<engine::InputField>& input, std::string_view text) {
    if (input) {
        input->SetText(text);
    }
}

std::optional<int> InputInt(const engine::Ref<engine::InputField>& input) {
    // Trimming first lets " 42 " read as 42.
    return ParseInt(Trim(InputText(input)));
}

std::optional<double> InputNumber(const engine::Ref<engine::InputField>& input) {
    return ParseDouble(Trim(InputText(input)));
}

// Any state but CTA counts as off, and so does an empty reference.
bool IsSwitchedOn(const engine::Ref<ZVKButton>& button) {
    // Before it has woken, a button only notes the look that it is to take.
    return button && (button->GetHitArea() ? button->CurrentState() : button->TargetState()) == ButtonStates::CTA;
}

void SetSwitch(const engine::Ref<ZVKButton>& button, bool on) {
    if (button) {
        button->SetState(on ? ButtonStates::CTA : ButtonStates::Normal);
    }
}

bool FlipSwitch(const engine::Ref<ZVKButton>& button) {
    // An empty reference reads as off, so the answer is then true on every call.
    const bool on = !IsSwitchedOn(button);
    SetSwitch(button, on);
    return on;
}

const char* YesNo(bool value) {
    return value ? "Yes" : "No";
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void DebugCaption::Describe(engine::Type<DebugCaption>& type) {
    type.Field("text", &DebugCaption::m_text);
}

void DebugCaption::OnCreate() {
    // The first match wins and the rest are not looked at: on a node with both a button and a
    // text, the button gets the caption.
    if (auto* button = GetComponent<ZVKButton>()) {
        button->SetText(m_text);
    } else if (auto* smartText = GetComponent<Vorlan::SmartText>()) {
        smartText->SetText(m_text);
    } else if (auto* text = GetComponent<engine::Text>()) {
        text->SetText(m_text);
    }
}

} // namespace vusk::game
