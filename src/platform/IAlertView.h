#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vusk::platform {

/// One of the device's own alert dialogs: a title, a message and up to three buttons, above everything the game draws,
/// taking every touch until a button is pressed.
class IAlertViewPlatform {
public:
    virtual ~IAlertViewPlatform() = default;

    /// Names the node that hears the answers: each press sends it the message "OnAlertResponse" with the button's
    /// index as decimal text, on a later frame.
    virtual void Initialise(const std::string& messageReceiver) = 0;

    /// A button that is not given is not shown. One shown always stays up when its button is pressed, so that it
    /// cannot be got rid of; the others close.
    virtual void Show(const std::string& title, const std::string& message, const std::string& button0,
                      const std::optional<std::string>& button1, const std::optional<std::string>& button2,
                      bool displayAlways) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Hide() = 0;
};

/// Makes the device's alert dialogs.
class IAlertViews {
public:
    virtual ~IAlertViews() = default;

    virtual std::unique_ptr<IAlertViewPlatform> Create() = 0;
};

} // namespace vusk::platform
