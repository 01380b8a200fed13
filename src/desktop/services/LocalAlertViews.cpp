/*
 * Shows a device-style alert as a window in the game and sends the pressed button's index to a
 * named node. Initialise sets the receiver, Show replaces any window still up, and a press comes
 * back through the callback given to the window. m_window is the one record of whether an alert is
 * visible.
 */
#include "desktop/services/LocalAlertViews.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "game/social/AlertWindow.h"

namespace vusk::desktop {

namespace {

class LocalAlertView final : public platform::IAlertViewPlatform, public Tracked {
public:
    // The window's callback holds a pointer to this object, so the window is taken down with it.
    ~LocalAlertView() override { Hide(); }

    void Initialise(const std::string& messageReceiver) override { m_receiver = messageReceiver; }

    void Show(const std::string& title, const std::string& message, const std::string& button0,
              const std::optional<std::string>& button1, const std::optional<std::string>& button2,
              bool displayAlways) override {
        Hide();
        engine::Node& node = engine::Instantiate(engine::LoadTemplate(game::AlertWindow::TEMPLATE), nullptr);
        engine::Scenes::KeepAcrossLoads(node);
        m_window = node.GetComponent<game::AlertWindow>();
        m_window->Show(title, message, {button0, button1, button2}, [this, displayAlways](int index) {
            if (!displayAlways) {
                // Hide destroys the window but leaves this object alone, so m_receiver can still
                // be used below.
                Hide();
            }
            // The device answers by a message to the receiver's node, as it would from outside the program.
            if (!m_receiver.empty()) {
                engine::Scenes::PostMessage(m_receiver, "OnAlertResponse", std::to_string(index));
            }
        });
    }

    bool IsVisible() const override { return static_cast<bool>(m_window); }

    void Hide() override {
        if (game::AlertWindow* window = m_window.Get()) {
            // Cleared before Destroy, so IsVisible is false at once and a second Hide does
            // nothing.
            m_window = nullptr;
            window->GetNode().Destroy();
        }
    }

private:
    engine::Ref<game::AlertWindow> m_window;
    std::string m_receiver;
};

} // namespace

std::unique_ptr<platform::IAlertViewPlatform> LocalAlertViews::Create() {
    return std::make_unique<LocalAlertView>();
}

} // namespace vusk::desktop
