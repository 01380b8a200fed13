#pragma once

#include "base/Event.h"
#include "base/Tracked.h"
#include "platform/INotifications.h"
#include "vorlan/core/Singleton.h"

#include <memory>
#include <string>

namespace vusk::Vorlan {

/// The hidden node, named after this class and kept for the whole run, that hears the push service's answers.
class PushNotificationsComponent final : public SingletonBehaviour<PushNotificationsComponent> {
public:
    static constexpr const char* RegisteredMessage = "OnPushNotificationsDeviceRegistered";
    static constexpr const char* RegistrationErrorMessage = "OnPushNotificationsDeviceRegistrationError";

    static void Describe(engine::Type<PushNotificationsComponent>& type);

    void OnPushNotificationsDeviceRegistered(std::string token);
    void OnPushNotificationsDeviceRegistrationError(std::string error);

    Event<const std::string&> DeviceRegistered;
    Event<const std::string&> DeviceRegistrationError;
};

/// The back end where the device has no push service: it registers nothing and answers nothing.
class PushNotificationsPlatform_Stub final : public platform::IPushNotificationsPlatform {
public:
    void Initialise(const std::string& /*receiver*/, const std::string& /*registeredMessage*/,
                    const std::string& /*errorMessage*/) override {}
    void RegisterDevice(const std::string& /*projectIdentifier*/) override {}
    void UnregisterDevice() override {}
    void SetAllowed(bool /*allowed*/) override {}
};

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

    /// The device's word that it is registered, as its node hands it on.
    void OnRegistered(const std::string& token);

    /// With the token, once the device is registered; the token is set just before.
    Event<const std::string&> DeviceRegistered;
    Event<const std::string&> DeviceRegistrationError;

private:
    platform::IPushNotificationsPlatform& Platform();

    /// The device's service, once it has been told where to answer; the stub while the device has none.
    platform::IPushNotificationsPlatform* m_notificationsPlatform = nullptr;
    PushNotificationsPlatform_Stub m_stub;
    engine::Ref<PushNotificationsComponent> m_component;
    std::string m_pushToken;
};

} // namespace vusk::Vorlan
