/*
 * Fills a dialog with its texts and up to three buttons, and passes the index of each press to the
 * callback given to `Show`. While the dialog lives it keeps the event system enabled, and when
 * destroyed it hands that state back to the input manager. A press does not close the window by
 * itself.
 */
#include "game/social/AlertWindow.h"

#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/InputManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void AlertWindow::Describe(engine::Type<AlertWindow>& type) {
    type.Base<engine::Component>()
        .Field("title", &AlertWindow::m_title)
        .Field("message", &AlertWindow::m_message)
        .Field("button0", &AlertWindow::m_button0)
        .Field("button1", &AlertWindow::m_button1)
        .Field("button2", &AlertWindow::m_button2)
        .Action("Press0", &AlertWindow::Press0)
        .Action("Press1", &AlertWindow::Press1)
        .Action("Press2", &AlertWindow::Press2);
}

void DeviceScreen::Describe(engine::Type<DeviceScreen>& type) {
    type.Base<engine::Component>();
}

// Searches the scenes on each call, so there is no flag to keep in step when a screen goes.
bool DeviceScreen::IsAnyShown() {
    return !engine::Scenes::FindComponents<DeviceScreen>().empty();
}

void AlertWindow::Show(const std::string& title, const std::string& message,
                       const std::array<std::optional<std::string>, 3>& buttons, std::function<void(int)> onPressed) {
    m_onPressed = std::move(onPressed);
    if (m_title) {
        m_title->SetText(title);
    }
    if (m_message) {
        m_message->SetText(message);
    }
    const std::array<ZVKButton*, 3> shown{m_button0.Get(), m_button1.Get(), m_button2.Get()};
    // An index belongs to the slot, not to the visible order: with only the first and third texts
    // given, the third button still reports 2.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (ZVKButton* button = shown[index]) {
            button->GetNode().SetActive(buttons[index].has_value());
            if (buttons[index]) {
                button->SetText(*buttons[index]);
            }
        }
    }
    // Takes input at once instead of waiting for the first update.
    TakeInput(true);
}

void AlertWindow::Press(int index) {
    if (m_onPressed) {
        m_onPressed(index);
    }
}

void AlertWindow::TakeInput(bool take) {
    // The device's dialogs stand above the game, whose own reasons to block input do not reach them.
    auto& events = engine::Global<engine::EventSystem>();
    if (take) {
        events.SetEnabled(true);
        return;
    }
    const auto input = ManagerCollection::Get<InputManager>();
    // Restores what the input manager wants now, not what held when the dialog opened; without a
    // manager, input stays on.
    events.SetEnabled(!input || input->IsEnabled());
}

void AlertWindow::OnUpdate() {
    // Repeated each frame, so a block set elsewhere while the dialog is up does not last.
    TakeInput(true);
}

void AlertWindow::OnDestroy() {
    TakeInput(false);
}

} // namespace vusk::game
