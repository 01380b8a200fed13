#pragma once

#include <cstdint>
#include <string>

namespace vusk::platform {

/// The device's own reminders, which it shows at their time while the game is away, even once it has ended.
class ILocalNotificationsPlatform {
public:
    virtual ~ILocalNotificationsPlatform() = default;

    /// `identifier` cancels it; `shownAs` is what the device shows it under, so that a later one with the same number
    /// takes its place. `payload` is a JSON object with "title", "message", "small_icon", "badge_number",
    /// "notification_id", "channel_id" and maybe "deep_link". A time in the past is handed on unchanged.
    virtual void ScheduleNotification(int identifier, int shownAs, std::int64_t unixMilliseconds,
                                      const std::string& payload) = 0;
    /// Cancelling what is not pending does nothing.
    virtual void CancelNotification(int identifier) = 0;
    virtual void CancelAllNotifications() = 0;
};

/// The device's registration with the platform's push service.
class IPushNotificationsPlatform {
public:
    virtual ~IPushNotificationsPlatform() = default;

    /// Names the node that hears the answers, and the message for each: a registration, with the token that names
    /// this device to the push service, or a failure, with its reason.
    virtual void Initialise(const std::string& receiver, const std::string& registeredMessage,
                            const std::string& errorMessage) = 0;
    /// Answers later, on the main thread, through one of the two messages; every success answers again.
    virtual void RegisterDevice(const std::string& projectIdentifier) = 0;
    virtual void UnregisterDevice() = 0;
    /// The player's own switch for the game's notifications, as a device's settings keep it. While it is off a
    /// registration fails.
    virtual void SetAllowed(bool allowed) = 0;
};

} // namespace vusk::platform
