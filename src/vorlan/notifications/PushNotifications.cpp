#include "vorlan/notifications/PushNotifications.h"

#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "platform/INotifications.h"
#include "vorlan/core/ProjectConfig.h"

namespace vusk::Vorlan {

PushNotifications& PushNotifications::Instance() {
    return engine::Global<PushNotifications>();
}

platform::IPushNotificationsPlatform* PushNotifications::Platform() {
    auto* device = engine::FindService<platform::IPushNotificationsPlatform>();
    if (device && device != m_listenedTo) {
        m_listenedTo = device;
        device->OnDeviceRegistered.Add(this, [this](const std::string& token) { OnRegistered(token); });
        device->OnDeviceRegistrationError.Add(this, [this](const std::string& error) { OnRegistrationError(error); });
    }
    return device;
}

void PushNotifications::RegisterDevice() {
    if (auto* device = Platform()) {
        const auto* project = ProjectConfig::Instance();
        device->RegisterDevice(project ? project->googlePlayProjectIdentifier : "");
    }
}

void PushNotifications::UnregisterDevice() {
    if (auto* device = Platform()) {
        device->UnregisterDevice();
    }
}

void PushNotifications::SetAllowed(bool allowed) {
    if (auto* device = Platform()) {
        device->SetAllowed(allowed);
    }
}

void PushNotifications::OnRegistrationError(const std::string& error) {
    engine::LogInfo("PUSH ERROR: " + error);
    DeviceRegistrationError.Raise(error);
}

} // namespace vusk::Vorlan
