#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace vusk::engine {
class InputField;
class Text;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ZVKButton;

// What the tabs of the developers' menu do with their controls, in one place. Each tolerates a control that the
// scene left out.

void ShowText(const engine::Ref<Vorlan::SmartText>& text, std::string_view shown);
void ShowText(const engine::Ref<engine::Text>& text, std::string_view shown);
std::string InputText(const engine::Ref<engine::InputField>& input);
void SetInputText(const engine::Ref<engine::InputField>& input, std::string_view text);
/// The input as a whole number, or nothing when it does not hold one.
std::optional<int> InputInt(const engine::Ref<engine::InputField>& input);
std::optional<double> InputNumber(const engine::Ref<engine::InputField>& input);

/// A button whose call-to-action look stands for "on".
bool IsSwitchedOn(const engine::Ref<ZVKButton>& button);
void SetSwitch(const engine::Ref<ZVKButton>& button, bool on);
/// Flips the switch and answers its new state.
bool FlipSwitch(const engine::Ref<ZVKButton>& button);

const char* YesNo(bool value);
const char* TrueFalse(bool value);

/// Writes a fixed English text on the button or the text of its node when it is created: the developers' controls
/// have no keys in the string tables.
class DebugCaption final : public engine::Component {
public:
    static void Describe(engine::Type<DebugCaption>& type);

private:
    void OnCreate() override;

    std::string m_text;
};

} // namespace vusk::game
