#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace vusk::engine {
class InputField;
class Text;
} // namespace vusk::engine

namespace vusk::game {

/// Schedules and cancels a reminder made of what was typed, to try the device's notifications.
class LocalNotificationTest final : public engine::Component {
public:
    static void Describe(engine::Type<LocalNotificationTest>& type);

    void ScheduleLocalNotification();
    void CancelOneLocalNotification();
    void CancelAllLocalNotifications();

private:
    engine::Ref<engine::InputField> Id;
    engine::Ref<engine::InputField> Icon;
    engine::Ref<engine::InputField> Title;
    engine::Ref<engine::InputField> Message;
    engine::Ref<engine::InputField> Delay;
    engine::Ref<engine::InputField> Badge;
    engine::Ref<engine::InputField> IntentId;
    engine::Ref<engine::InputField> Channel;
};

/// Registers the device for pushed messages and shows the token that comes back, on the screen only.
class PushNotificationTest final : public engine::Component {
public:
    static void Describe(engine::Type<PushNotificationTest>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnDeviceRegistered(const std::string& token);
    void OnDeviceRegistrationError(const std::string& error);

    engine::Ref<engine::Text> m_pushTokenText;
    engine::Ref<engine::Text> m_error;
};

} // namespace vusk::game
