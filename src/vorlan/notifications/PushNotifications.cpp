/*
 * Passes registration requests to the device's push service and brings its answers back to the
 * game. Platform creates the listening node when a service is there, and tells the service the
 * node's name and its two message names. Answers arrive at the node's actions, are raised as the
 * node's events and end in the events of PushNotifications. Without a service the stub takes the
 * requests and no node is made.
 */
#include "vorlan/notifications/PushNotifications.h"

#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "vorlan/core/ProjectConfig.h"

namespace vusk::Vorlan {

void PushNotificationsComponent::Describe(engine::Type<PushNotificationsComponent>& type) {
    // The action names are the same constants that Initialise gives the device, so an answer sent
    // by name reaches its method.
    type.Base<engine::Component>()
        .Action(RegisteredMessage, &PushNotificationsComponent::OnPushNotificationsDeviceRegistered)
        .Action(RegistrationErrorMessage, &PushNotificationsComponent::OnPushNotificationsDeviceRegistrationError);
}

void PushNotificationsComponent::OnPushNotificationsDeviceRegistered(std::string token) {
    DeviceRegistered.Raise(token);
}

void PushNotificationsComponent::OnPushNotificationsDeviceRegistrationError(std::string error) {
    engine::LogInfo("PUSH ERROR: " + error);
    DeviceRegistrationError.Raise(error);
}

PushNotifications& PushNotifications::Instance() {
    return engine::Global<PushNotifications>();
}

platform::IPushNotificationsPlatform& PushNotifications::Platform() {
    auto* device = engine::FindService<platform::IPushNotificationsPlatform>();
    if (!device) {
        return m_stub;
    }
    if (!m_component) {
        m_component = PushNotificationsComponent::Instance();
        // Subscribed before Initialise and the request itself, so that an early answer is not
        // lost.
        m_component->DeviceRegistered.Add(this, &PushNotifications::OnRegistered);
        m_component->DeviceRegistrationError.Add(
            this, [this](const std::string& error) { DeviceRegistrationError.Raise(error); });
        // A service known from before was told of another node; clearing it makes the check below
        // call Initialise again.
        m_notificationsPlatform = nullptr;
    }
    // The device is told once where to answer.
    if (device != m_notificationsPlatform) {
        device->Initialise(m_component->GetNode().Name(), PushNotificationsComponent::RegisteredMessage,
                           PushNotificationsComponent::RegistrationErrorMessage);
        m_notificationsPlatform = device;
    }
    return *device;
}

void PushNotifications::RegisterDevice() {
    const auto* project = ProjectConfig::Instance();
    Platform().RegisterDevice(project ? project->googlePlayProjectIdentifier : "");
}

void PushNotifications::UnregisterDevice() {
    Platform().UnregisterDevice();
}

void PushNotifications::SetAllowed(bool allowed) {
    Platform().SetAllowed(allowed);
}

void PushNotifications::OnRegistered(const std::string& token) {
    m_pushToken = token;
    DeviceRegistered.Raise(m_pushToken);
}

} // namespace vusk::Vorlan
