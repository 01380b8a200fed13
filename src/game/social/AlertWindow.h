#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ZVKButton;

/// Marks a screen of the device's own that is drawn in the game's window, such as a stand-in's sheet: while one is up,
/// the back key is the screen's and never reaches the game.
class DeviceScreen final : public engine::Component {
public:
    static void Describe(engine::Type<DeviceScreen>& type);

    static bool IsAnyShown();
};

/// A dialog drawn in the game's window in place of one of the device's own: a title, a message and up to three
/// buttons, above everything else, taking every touch until a button is pressed. The texts come translated.
class AlertWindow final : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "social/AlertWindow";

    static void Describe(engine::Type<AlertWindow>& type);

    /// Buttons that are not given are hidden. `onPressed` hears the index of each press.
    void Show(const std::string& title, const std::string& message,
              const std::array<std::optional<std::string>, 3>& buttons, std::function<void(int)> onPressed);

    void Press0() { Press(0); }
    void Press1() { Press(1); }
    void Press2() { Press(2); }

private:
    void Press(int index);
    void OnUpdate() override;
    void OnDestroy() override;
    void TakeInput(bool take);

    engine::Ref<Vorlan::SmartText> m_title;
    engine::Ref<Vorlan::SmartText> m_message;
    engine::Ref<ZVKButton> m_button0;
    engine::Ref<ZVKButton> m_button1;
    engine::Ref<ZVKButton> m_button2;
    std::function<void(int)> m_onPressed;
};

} // namespace vusk::game
