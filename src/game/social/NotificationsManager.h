#pragma once

#include "base/DateTime.h"
#include "base/Enum.h"
#include "engine/content/Type.h"
#include "engine/scene/Component.h"
#include "vorlan/notifications/LocalNotifications.h"

#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

/// The reminders' rows, set on the manager: one per kind of reminder, and the nudges for a player who has stayed away
/// for some days.
struct NotificationDatabase {
    VUSK_NESTED_ENUM(NotificationType, FreeChestRestocked, SpinWheel, CheckEarnings, RaidKeysReset,
                     FreeEventEntryRestocked, EventEnded);

    /// One reminder's identity and texts. Reminders of one stack compete by priority and are shown under one number.
    struct NotificationData {
        static void Describe(engine::Type<NotificationData>& type);

        bool enabled = true;
        int id = 0;
        int stack = -1;
        /// Below 0 it never competes.
        int priority = -1;
        /// The stem of the texts' keys: "_TITLE", "_DESC", and "_DEFAULT" beside either for a player with no name.
        std::string stringId;

        std::string Title() const;
        std::string Description() const;
    };

    struct NotificationDefinition {
        static void Describe(engine::Type<NotificationDefinition>& type);

        NotificationType type = NotificationType::FreeChestRestocked;
        NotificationData data;
    };

    /// A nudge for a player who has stayed away for `daysGone` days.
    struct ReEngageDefition {
        static void Describe(engine::Type<ReEngageDefition>& type);

        int daysGone = 0;
        NotificationData data;
    };

    static void Describe(engine::Type<NotificationDatabase>& type);

    /// The first row of the kind, or null.
    const NotificationData* GetNotificationDefintion(NotificationType type) const;

    std::vector<NotificationDefinition> notificationDefintions;
    std::vector<ReEngageDefition> reEngagementDefinitions;
    /// Rows for trying reminders out by hand; the game itself reads none of them.
    std::vector<NotificationData> testNotifications;
};

/// Works out the reminders that call the player back (a free chest ready, the wheel's multiplier over, the morning's
/// earnings, raid keys back, a free event entry, an event's end, and a nudge after some days away) and hands them to
/// the device whenever the game is left or quits; when the game comes back they are all taken back. Nothing is
/// scheduled before the device has registered for push notifications in this run, but what an earlier run left is
/// taken back at the start and at every return all the same, so that no stale reminder fires while the player plays.
class NotificationsManager final : public engine::Component {
public:
    using NotificationType = NotificationDatabase::NotificationType;
    using NotificationData = NotificationDatabase::NotificationData;

    static constexpr int SECONDS_AFTER_EVENT = 7200;
    static constexpr const char* CHANNEL = "default";
    static constexpr const char* ICON = "zvk_notification_icon";
    static constexpr const char* PLAYER_NAME_KEY = "vusk.pvp.name";

    static void Describe(engine::Type<NotificationsManager>& type);

    void RefreshNotifications();
    void ClearNotifications();
    void CancelNotification(NotificationType type);

    /// The key's text with the player's name put in: "{playername}" takes the name, and any "{0}" or "{1}" vanish.
    /// The name is put in last, so that braces in it stay as they are.
    static std::string Text(const std::string& key);

    /// A reminder worked out, with its place in its stack.
    struct PendingNotification {
        int priority = -1;
        int stack = -1;
        Vorlan::LocalNotification::Builder builder;
        DateTime time;
        bool HasPriority() const { return priority >= 0; }
    };
    /// The reminders to schedule now, in the order they are worked out. The event manager's switch that asks for an
    /// event's end a minute away is used up here.
    std::vector<PendingNotification> Collect() const;
    /// Keeps, walking the earliest first, those that no earlier one of their stack outranks.
    static std::vector<PendingNotification> ChooseByStack(std::vector<PendingNotification> pending);

    bool HasRegistered() const { return m_hasRegistered; }

    /// Refuses a disabled nudge row: the nudges are all sent, whatever their switch says.
    void CheckContent() const override;

private:
    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
    void OnDeviceRegistered(const std::string& token);
    /// Takes back every identifier of this manager's, registered or not.
    void CancelOwn();
    PendingNotification Prepare(const NotificationData& data, DateTime time) const;

    NotificationDatabase m_notificationData;
    bool m_hasRegistered = false;
    bool m_sentNotifications = false;
};

} // namespace vusk::game
