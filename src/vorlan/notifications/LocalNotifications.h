#pragma once

#include "base/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vusk::platform {
class ILocalNotificationsPlatform;
}

namespace vusk::Vorlan {

/// A reminder for the device to show at a set time, while the game is away. Made with its Builder; a text that was
/// never set is missing, which the device is told as such.
class LocalNotification {
public:
    class Builder;

    int Identifier() const { return m_identifier; }
    const std::optional<std::string>& Icon() const { return m_icon; }
    const std::optional<std::string>& Title() const { return m_title; }
    const std::optional<std::string>& Message() const { return m_message; }
    /// In the device's local time, unless marked as UTC.
    DateTime ScheduledTime() const { return m_scheduledTime; }
    int BadgeNumber() const { return m_badgeNumber; }
    /// The link that opening the reminder follows; the device is handed its path.
    const std::optional<std::string>& DeepLink() const { return m_deepLink; }
    /// What the device shows it under; below 0, Identifier serves instead.
    int AndroidNotificationIdentifier() const { return m_androidNotificationIdentifier; }
    const std::optional<std::string>& AndroidChannel() const { return m_androidChannel; }

private:
    int m_identifier = 0;
    std::optional<std::string> m_icon;
    std::optional<std::string> m_title;
    std::optional<std::string> m_message;
    DateTime m_scheduledTime;
    int m_badgeNumber = 0;
    std::optional<std::string> m_deepLink;
    int m_androidNotificationIdentifier = -1;
    std::optional<std::string> m_androidChannel;
};

class LocalNotification::Builder {
public:
    Builder& SetID(int identifier) { return Set(&LocalNotification::m_identifier, identifier); }
    Builder& SetIcon(std::string icon) { return Set(&LocalNotification::m_icon, std::move(icon)); }
    Builder& SetTitle(std::string title) { return Set(&LocalNotification::m_title, std::move(title)); }
    Builder& SetMessage(std::string message) { return Set(&LocalNotification::m_message, std::move(message)); }
    Builder& SetScheduledTime(DateTime time) { return Set(&LocalNotification::m_scheduledTime, time); }
    Builder& SetBadgeNumber(int number) { return Set(&LocalNotification::m_badgeNumber, number); }
    Builder& SetDeepLink(std::string link) { return Set(&LocalNotification::m_deepLink, std::move(link)); }
    Builder& SetAndroidChannel(std::string channel) {
        return Set(&LocalNotification::m_androidChannel, std::move(channel));
    }
    Builder& SetAndroidNotificationIdentifier(int identifier) {
        return Set(&LocalNotification::m_androidNotificationIdentifier, identifier);
    }

    /// The builder stays usable.
    LocalNotification Build() const { return m_notification; }

private:
    template <class T, class V>
    Builder& Set(T LocalNotification::* field, V&& value) {
        m_notification.*field = std::forward<V>(value);
        return *this;
    }

    LocalNotification m_notification;
};

/// Hands reminders to the device. Without a device service every call does nothing.
class LocalNotifications {
public:
    /// The members of the JSON that the device is handed beside the numbers and the time.
    static constexpr const char* TITLE_KEY = "title";
    static constexpr const char* MESSAGE_KEY = "message";
    static constexpr const char* SMALL_ICON_KEY = "small_icon";
    static constexpr const char* NOTIFICATION_ID_KEY = "notification_id";
    static constexpr const char* BADGE_NUMBER_KEY = "badge_number";
    static constexpr const char* DEEP_LINK_KEY = "deep_link";
    static constexpr const char* CHANNEL_ID_KEY = "channel_id";

    static LocalNotifications& Instance();

    void ScheduleNotification(const LocalNotification& notification);
    void CancelNotification(int notificationId);
    void CancelNotification(const LocalNotification& notification) { CancelNotification(notification.Identifier()); }
    void CancelAllNotifications();
    /// A desktop has no badge on the game's icon.
    void SetApplicationIconBadgeNumber(int /*badgeNumber*/) {}

    /// What the device is handed: the time in whole milliseconds since 1970 UTC, and the JSON of the rest.
    static std::int64_t UnixMilliseconds(DateTime scheduledTime);
    static int ShownAs(const LocalNotification& notification);
    static std::string Payload(const LocalNotification& notification);
    /// The path of a link, without its scheme, host, query or fragment: "vusk://open/chest?from=1" gives "/chest".
    static std::string LinkPath(std::string_view link);

    /// Pending reminders cannot be read back from the device: always none.
    std::optional<LocalNotification> GetNotification(int /*notificationId*/) const { return std::nullopt; }

private:
    static platform::ILocalNotificationsPlatform& Platform();
};

} // namespace vusk::Vorlan
