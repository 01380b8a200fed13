#pragma once

#include "base/Event.h"
#include "base/Tracked.h"

#include <string>

namespace vusk::platform {
class IPushNotificationsPlatform;
}

namespace vusk::Vorlan {

/// The device's push notifications: its registration with the platform's push service and the token that names it.
/// Without a push service on the device nothing is ever raised and the token stays empty.
class PushNotifications : public Tracked {
public:
    static PushNotifications& Instance();

    /// Empty until the device was registered.
    const std::string& PushToken() const { return m_pushToken; }

    /// Asks again each time, even with a token known; every success raises DeviceRegistered again.
    void RegisterDevice();
    void UnregisterDevice();
    /// The player's answer to whether the game may notify them; the device keeps it.
    void SetAllowed(bool allowed);

    /// The device's word that it is registered.
    void OnRegistered(std::string token) {
        m_pushToken = std::move(token);
        DeviceRegistered.Raise(m_pushToken);
    }
    void OnRegistrationError(const std::string& error);

    /// With the token, once the device is registered; the token is set just before.
    Event<const std::string&> DeviceRegistered;
    Event<const std::string&> DeviceRegistrationError;

private:
    platform::IPushNotificationsPlatform* Platform();

    platform::IPushNotificationsPlatform* m_listenedTo = nullptr;
    std::string m_pushToken;
};

} // namespace vusk::Vorlan
