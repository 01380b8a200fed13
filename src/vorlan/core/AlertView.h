#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "platform/IAlertView.h"

#include <memory>
#include <optional>
#include <string>

namespace vusk::engine {
class Node;
}

namespace vusk::Vorlan {

/// A dialog of the device's own, above the game. Without a device that has them nothing shows, and it is never
/// visible.
class AlertView : public Tracked {
public:
    /// Makes the listener node "AlertViewListener_N" under `parent`, N counting the alert views of the run.
    explicit AlertView(engine::Node& parentObject);
    ~AlertView();

    /// One button, and the dialog stays up when it is pressed.
    void ShowAlways(const std::string& title, const std::string& message, const std::string& button0);
    void Show(const std::string& title, const std::string& message, const std::string& button0,
              const std::optional<std::string>& button1 = std::nullopt,
              const std::optional<std::string>& button2 = std::nullopt);
    bool IsVisible() const;
    void Hide();

    /// The name of the node that hears the device's answers.
    const std::string& ListenerName() const { return m_listenerName; }

    /// Hands on an answer of the device: 0, 1 or 2 raise ButtonPressed, anything else is ignored.
    void OnAlertResponse(int code);

    Event<int> ButtonPressed;

private:
    std::unique_ptr<platform::IAlertViewPlatform> m_alertView;
    std::string m_listenerName;
};

/// The back end where the device has no dialogs of its own: it shows nothing and is never visible.
class AlertViewPlatform_Stub final : public platform::IAlertViewPlatform {
public:
    void Initialise(const std::string& /*messageReceiver*/) override {}
    void Show(const std::string& /*title*/, const std::string& /*message*/, const std::string& /*button0*/,
              const std::optional<std::string>& /*button1*/, const std::optional<std::string>& /*button2*/,
              bool /*displayAlways*/) override {}
    bool IsVisible() const override { return false; }
    void Hide() override {}
};

/// Sits on an alert view's listener node and hands the device's answers, which come as text, to that alert view.
class AlertViewEventsComponent final : public engine::Component {
public:
    static void Describe(engine::Type<AlertViewEventsComponent>& type);

    void SetAlertView(AlertView& alertView) {
        m_alertView = &alertView;
        m_alive = alertView.Token();
    }

    /// The pressed button's index in decimal; any other text is ignored.
    void OnAlertResponse(std::string code);

private:
    AlertView* m_alertView = nullptr;
    LifeToken m_alive;
};

} // namespace vusk::Vorlan
