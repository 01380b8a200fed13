/*
 * Turns a reminder into what the device service takes: an identifier, the number it is shown
 * under, a time and a JSON payload. ScheduleNotification gathers these from static helpers that
 * keep no state. Platform looks for the service anew on each call, so one that appears later is
 * used from then on, and until then the stub takes the calls.
 */
#include "vorlan/notifications/LocalNotifications.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "platform/INotifications.h"

#include <cmath>

namespace vusk::Vorlan {

/// The back end where the device keeps no reminders: every call does nothing.
class LocalNotificationsPlatform_Stub final : public platform::ILocalNotificationsPlatform {
public:
    void ScheduleNotification(int /*identifier*/, int /*shownAs*/, std::int64_t /*unixMilliseconds*/,
                              const std::string& /*payload*/) override {}
    void CancelNotification(int /*identifier*/) override {}
    void CancelAllNotifications() override {}
};

LocalNotifications& LocalNotifications::Instance() {
    return engine::Global<LocalNotifications>();
}

platform::ILocalNotificationsPlatform& LocalNotifications::Platform() {
    static LocalNotificationsPlatform_Stub stub;
    auto* device = engine::FindService<platform::ILocalNotificationsPlatform>();
    return device ? *device : stub;
}

std::int64_t LocalNotifications::UnixMilliseconds(DateTime scheduledTime) {
    // Any kind other than Utc is taken as local time, and marked so before it is converted.
    const DateTime utc = scheduledTime.Kind() == DateTimeKind::Utc
                             ? scheduledTime
                             : scheduledTime.WithKind(DateTimeKind::Local).ToUniversalTime();
    // Rounded, not cut: 1.9996 seconds become 2000 milliseconds instead of 1999.
    return static_cast<std::int64_t>(std::llround(utc.ToUnixSeconds() * 1000));
}

int LocalNotifications::ShownAs(const LocalNotification& notification) {
    // Zero is a number in its own right. With Identifier 7, a value of -1 gives 7 and a value of 0
    // gives 0. Cancelling goes by Identifier, not by this number.
    return notification.AndroidNotificationIdentifier() >= 0 ? notification.AndroidNotificationIdentifier()
                                                             : notification.Identifier();
}

std::string LocalNotifications::LinkPath(std::string_view link) {
    if (const std::size_t scheme = link.find("://"); scheme != std::string_view::npos) {
        const std::string_view rest = link.substr(scheme + 3);
        const std::size_t path = rest.find_first_of("/?#");
        link = path == std::string_view::npos || rest[path] != '/' ? std::string_view("/") : rest.substr(path);
    }
    // This also serves links without a scheme, whose path is taken as written: "chest?from=1"
    // gives "chest". Without a "?" or "#" the whole link stays.
    return std::string(link.substr(0, link.find_first_of("?#")));
}

std::string LocalNotifications::Payload(const LocalNotification& notification) {
    // A text that was never set goes as null, as the device expects.
    const auto text = [](const std::optional<std::string>& value) { return value ? JsonValue(*value) : JsonValue(); };
    JsonObject payload;
    payload.insert_or_assign(TITLE_KEY, text(notification.Title()));
    payload.insert_or_assign(MESSAGE_KEY, text(notification.Message()));
    payload.insert_or_assign(SMALL_ICON_KEY, text(notification.Icon()));
    payload.insert_or_assign(BADGE_NUMBER_KEY, notification.BadgeNumber());
    // The same number that ScheduleNotification hands over beside the payload; both come from
    // ShownAs so that they agree.
    payload.insert_or_assign(NOTIFICATION_ID_KEY, ShownAs(notification));
    payload.insert_or_assign(CHANNEL_ID_KEY, text(notification.AndroidChannel()));
    // Unlike the texts above, a link that was never set is left out, not sent as null.
    if (notification.DeepLink()) {
        payload.insert_or_assign(DEEP_LINK_KEY, LinkPath(*notification.DeepLink()));
    }
    return JSON::Serialise(JsonValue(std::move(payload)));
}

void LocalNotifications::ScheduleNotification(const LocalNotification& notification) {
    Platform().ScheduleNotification(notification.Identifier(), ShownAs(notification),
                                    UnixMilliseconds(notification.ScheduledTime()), Payload(notification));
}

void LocalNotifications::CancelNotification(int notificationId) {
    Platform().CancelNotification(notificationId);
}

void LocalNotifications::CancelAllNotifications() {
    Platform().CancelAllNotifications();
}

} // namespace vusk::Vorlan
