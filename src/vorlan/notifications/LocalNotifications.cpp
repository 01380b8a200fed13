#include "vorlan/notifications/LocalNotifications.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "platform/INotifications.h"

#include <cmath>

namespace vusk::Vorlan {

LocalNotifications& LocalNotifications::Instance() {
    return engine::Global<LocalNotifications>();
}

platform::ILocalNotificationsPlatform* LocalNotifications::Platform() {
    return engine::FindService<platform::ILocalNotificationsPlatform>();
}

std::int64_t LocalNotifications::UnixMilliseconds(DateTime scheduledTime) {
    const DateTime utc = scheduledTime.Kind() == DateTimeKind::Utc
                             ? scheduledTime
                             : scheduledTime.WithKind(DateTimeKind::Local).ToUniversalTime();
    return static_cast<std::int64_t>(std::llround(utc.ToUnixSeconds() * 1000));
}

int LocalNotifications::ShownAs(const LocalNotification& notification) {
    return notification.AndroidNotificationIdentifier() >= 0 ? notification.AndroidNotificationIdentifier()
                                                             : notification.Identifier();
}

std::string LocalNotifications::Payload(const LocalNotification& notification) {
    JsonObject payload;
    payload.insert_or_assign("title", notification.Title());
    payload.insert_or_assign("message", notification.Message());
    payload.insert_or_assign("small_icon", notification.Icon());
    payload.insert_or_assign("badge_number", notification.BadgeNumber());
    payload.insert_or_assign("notification_id", ShownAs(notification));
    payload.insert_or_assign("channel_id", notification.AndroidChannel());
    if (notification.DeepLink()) {
        payload.insert_or_assign("deep_link", *notification.DeepLink());
    }
    return JSON::Serialise(JsonValue(std::move(payload)));
}

void LocalNotifications::ScheduleNotification(const LocalNotification& notification) {
    if (auto* device = Platform()) {
        device->ScheduleNotification(notification.Identifier(), ShownAs(notification),
                                     UnixMilliseconds(notification.ScheduledTime()), Payload(notification));
    }
}

void LocalNotifications::CancelNotification(int notificationId) {
    if (auto* device = Platform()) {
        device->CancelNotification(notificationId);
    }
}

void LocalNotifications::CancelAllNotifications() {
    if (auto* device = Platform()) {
        device->CancelAllNotifications();
    }
}

} // namespace vusk::Vorlan
