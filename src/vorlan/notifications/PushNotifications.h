#pragma once

#include "base/Event.h"

#include <string>

namespace vusk::Vorlan {

/// The device's push notifications: its registration with the platform's push service and the token that names it.
// TODO(notifications): register with the device's push service. Until then no token ever arrives.
class PushNotifications {
public:
    static PushNotifications& Instance();

    /// Empty until the device was registered.
    const std::string& PushToken() const { return m_pushToken; }
    void RegisterDevice() {}
    /// The device's word that it is registered.
    void OnRegistered(std::string token) {
        m_pushToken = std::move(token);
        DeviceRegistered.Raise(m_pushToken);
    }

    /// With the token, once the device is registered; the token is set just before.
    Event<const std::string&> DeviceRegistered;

private:
    std::string m_pushToken;
};

} // namespace vusk::Vorlan
