/*
 * Two components that try out device notifications from typed input and report on screen or in the
 * log. The local one reads its fields afresh on every action and keeps nothing between them, so
 * scheduling and cancelling are tied together only by the number in the Id field. The push one
 * subscribes at start, asks for registration, and then waits for one of two events to fill its
 * texts.
 */
#include "game/debug/NotificationTests.h"

#include "engine/Diagnostics.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/app/time/ZVKTime.h"
#include "game/debug/DebugWidgets.h"
#include "vorlan/notifications/LocalNotifications.h"
#include "vorlan/notifications/PushNotifications.h"

namespace vusk::game {

void LocalNotificationTest::Describe(engine::Type<LocalNotificationTest>& type) {
    type.Field("Id", &LocalNotificationTest::Id)
        .Field("Icon", &LocalNotificationTest::Icon)
        .Field("Title", &LocalNotificationTest::Title)
        .Field("Message", &LocalNotificationTest::Message)
        .Field("Delay", &LocalNotificationTest::Delay)
        .Field("Badge", &LocalNotificationTest::Badge)
        .Field("IntentId", &LocalNotificationTest::IntentId)
        .Field("Channel", &LocalNotificationTest::Channel)
        .Action("ScheduleLocalNotification", &LocalNotificationTest::ScheduleLocalNotification)
        .Action("CancelOneLocalNotification", &LocalNotificationTest::CancelOneLocalNotification)
        .Action("CancelAllLocalNotifications", &LocalNotificationTest::CancelAllLocalNotifications);
}

void LocalNotificationTest::ScheduleLocalNotification() {
    engine::LogInfo("LocalNotificationTest.ScheduleLocalNotificationTest()");
    Vorlan::LocalNotification::Builder builder;
    // An empty or non-numeric Id becomes 0, the same fallback that CancelOneLocalNotification
    // uses, so the two still meet on one notification.
    builder.SetID(InputInt(Id).value_or(0));
    // SetIcon is skipped for an empty field, which leaves the builder's own icon setting
    // untouched.
    if (!InputText(Icon).empty()) {
        builder.SetIcon(InputText(Icon));
    }
    // The delay counts in seconds from now in local time: 90 schedules a minute and a half ahead,
    // and an unreadable delay counts as 0. The intent identifier falls back to -1 rather than 0,
    // so a typed 0 stays distinct from an empty field.
    builder.SetTitle(InputText(Title))
        .SetMessage(InputText(Message))
        .SetScheduledTime(ZVKTime::UtcNow().ToLocalTime().AddSeconds(InputInt(Delay).value_or(0)))
        .SetBadgeNumber(InputInt(Badge).value_or(0))
        .SetAndroidNotificationIdentifier(InputInt(IntentId).value_or(-1))
        .SetAndroidChannel(InputText(Channel));
    Vorlan::LocalNotifications::Instance().ScheduleNotification(builder.Build());
}

void LocalNotificationTest::CancelOneLocalNotification() {
    engine::LogInfo("LocalNotificationTest.CancelOneLocalNotification()");
    Vorlan::LocalNotifications::Instance().CancelNotification(InputInt(Id).value_or(0));
}

void LocalNotificationTest::CancelAllLocalNotifications() {
    engine::LogInfo("LocalNotificationTest.CancelAllLocalNotifications()");
    Vorlan::LocalNotifications::Instance().CancelAllNotifications();
}

void PushNotificationTest::Describe(engine::Type<PushNotificationTest>& type) {
    // The registered names are separate strings, so renaming a member here does not change the
    // name it is known by.
    type.Field("pushTokenText", &PushNotificationTest::m_pushTokenText).Field("error", &PushNotificationTest::m_error);
}

void PushNotificationTest::OnStart() {
    auto& push = Vorlan::PushNotifications::Instance();
    // Both handlers are added before RegisterDevice, so an answer raised during that call still
    // reaches them.
    push.DeviceRegistered.Add(this, &PushNotificationTest::OnDeviceRegistered);
    push.DeviceRegistrationError.Add(this, &PushNotificationTest::OnDeviceRegistrationError);
    push.RegisterDevice();
}

void PushNotificationTest::OnDestroy() {
    auto& push = Vorlan::PushNotifications::Instance();
    // The handlers are bound to this object, so they must go before it does, or a later event
    // would call into a destroyed component.
    push.DeviceRegistered.RemoveAll(this);
    push.DeviceRegistrationError.RemoveAll(this);
}

// The token goes on the screen and nowhere else: it is never logged.
void PushNotificationTest::OnDeviceRegistered(const std::string& token) {
    ShowText(m_pushTokenText, token);
    // The token from the event is shown even when it differs from the stored one; the mismatch
    // only adds a message in the other text.
    if (token != Vorlan::PushNotifications::Instance().PushToken()) {
        ShowText(m_error, "Error: Push token received doesn't match the token that can be retreived");
    }
}

void PushNotificationTest::OnDeviceRegistrationError(const std::string& error) {
    ShowText(m_error, error);
}

} // namespace vusk::game
