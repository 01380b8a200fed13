/*
 * Schedules local reminders when the game is paused or quits and takes them back when it resumes.
 * RefreshNotifications drives the work: Collect asks the game's managers for times and pairs them
 * with content rows, Prepare fills a builder for each, ChooseByStack drops the outranked ones, and
 * the rest go to the device. Two flags steer this: m_hasRegistered holds back scheduling until the
 * device has registered, and m_sentNotifications tells a refresh that an earlier batch must be
 * cancelled first.
 */
#include "game/social/NotificationsManager.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "engine/content/ContentValue.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <map>

namespace vusk::game {

using NotificationData = NotificationDatabase::NotificationData;
using NotificationDefinition = NotificationDatabase::NotificationDefinition;
using ReEngageDefition = NotificationDatabase::ReEngageDefition;

void NotificationData::Describe(engine::Type<NotificationData>& type) {
    type.Field("enabled", &NotificationData::enabled)
        .Field("id", &NotificationData::id)
        .Field("stack", &NotificationData::stack)
        .Field("priority", &NotificationData::priority)
        .Field("stringId", &NotificationData::stringId);
}

std::string NotificationData::Title() const {
    // A stringId of "CHEST" reads the key "CHEST_TITLE", or "CHEST_TITLE_DEFAULT" when the text
    // wants a name and none is stored.
    return NotificationsManager::Text(stringId + "_TITLE");
}

std::string NotificationData::Description() const {
    return NotificationsManager::Text(stringId + "_DESC");
}

void NotificationDefinition::Describe(engine::Type<NotificationDefinition>& type) {
    type.Field("type", &NotificationDefinition::type).Field("data", &NotificationDefinition::data);
}

void ReEngageDefition::Describe(engine::Type<ReEngageDefition>& type) {
    type.Field("daysGone", &ReEngageDefition::daysGone).Field("data", &ReEngageDefition::data);
}

void NotificationDatabase::Describe(engine::Type<NotificationDatabase>& type) {
    type.Field("notificationDefintions", &NotificationDatabase::notificationDefintions)
        .Field("reEngagementDefinitions", &NotificationDatabase::reEngagementDefinitions)
        .Field("testNotifications", &NotificationDatabase::testNotifications);
}

const NotificationData* NotificationDatabase::GetNotificationDefintion(NotificationType type) const {
    const auto found = std::ranges::find(notificationDefintions, type, &NotificationDefinition::type);
    // Points into the vector, so it must not be kept across a change to the rows. With two rows of
    // one kind the later one is never used.
    return found == notificationDefintions.end() ? nullptr : &found->data;
}

void NotificationsManager::Describe(engine::Type<NotificationsManager>& type) {
    type.Base<engine::Component>().Field("notificationData", &NotificationsManager::m_notificationData);
}

void NotificationsManager::CheckContent() const {
    // Only nudges are checked, because Collect does not look at their switch. A disabled row for a
    // kind of reminder is allowed and is simply skipped there.
    for (const ReEngageDefition& nudge : m_notificationData.reEngagementDefinitions) {
        if (!nudge.data.enabled) {
            throw engine::ContentError(
                Format("The nudge after {0} days is switched off, but every nudge is sent: remove its row instead",
                       nudge.daysGone));
        }
    }
}

void NotificationsManager::OnCreate() {
    Vorlan::PushNotifications::Instance().DeviceRegistered.Add(this, &NotificationsManager::OnDeviceRegistered);
    // Done without waiting for registration, which may come much later in the run or not at all.
    CancelOwn();
}

void NotificationsManager::OnApplicationPause(bool isPaused) {
    if (isPaused) {
        RefreshNotifications();
    } else {
        ClearNotifications();
    }
}

void NotificationsManager::OnApplicationQuit() {
    // If a pause has already scheduled a batch, the refresh cancels it before scheduling anew, so
    // a pause followed by a quit does not pile up two batches.
    RefreshNotifications();
}

void NotificationsManager::OnDeviceRegistered(const std::string& /*token*/) {
    Vorlan::ZVKLog::Warning("Notifications registered!");
    // Set before the call below, which would otherwise return early and leave the badge number as
    // it was.
    m_hasRegistered = true;
    ClearNotifications();
}

// Goes by the ids in the content and not by a record of what was scheduled, so it needs no memory
// of an earlier run. An id since removed from the rows is covered by CancelAllNotifications alone.
void NotificationsManager::CancelOwn() {
    Vorlan::LocalNotifications& device = Vorlan::LocalNotifications::Instance();
    device.CancelAllNotifications();
    for (const NotificationType type : EnumValues<NotificationType>()) {
        CancelNotification(type);
    }
    for (const ReEngageDefition& nudge : m_notificationData.reEngagementDefinitions) {
        device.CancelNotification(nudge.data.id);
    }
}

void NotificationsManager::ClearNotifications() {
    // Whatever an earlier run left is taken back even before this run has registered: the device keeps reminders
    // across runs, and one that fired while the player plays would be plainly wrong.
    CancelOwn();
    if (!m_hasRegistered) {
        Vorlan::ZVKLog::Warning("Clear: Notifications not registered!");
        return;
    }
    // The early return above can skip this reset, because the flag is only raised by
    // RefreshNotifications after it has passed the same registration check.
    m_sentNotifications = false;
    Vorlan::LocalNotifications::Instance().SetApplicationIconBadgeNumber(0);
}

void NotificationsManager::CancelNotification(NotificationType type) {
    // A kind without a row has no id to cancel and is passed over. The enabled switch is not
    // consulted, so a reminder scheduled before its row was switched off is still taken back.
    if (const NotificationData* data = m_notificationData.GetNotificationDefintion(type)) {
        Vorlan::LocalNotifications::Instance().CancelNotification(data->id);
    }
}

std::string NotificationsManager::Text(const std::string& key) {
    constexpr std::string_view NAME = "{playername}";
    std::string text = Vorlan::Localisation::Translate(key);
    std::string name;
    // Storage is read only for a text that asks for the name. If the "_DEFAULT" text holds the
    // placeholder too, the empty name simply removes it.
    if (text.find(NAME) != std::string::npos) {
        name = Vorlan::KeyValueStorage::GetValue<std::string>(PLAYER_NAME_KEY, "");
        if (name.empty()) {
            text = Vorlan::Localisation::Translate(key + "_DEFAULT");
        }
    }
    // Each piece around the name is formatted on its own, so that "{0}" and "{1}" vanish while the name, put in last,
    // is never read as a pattern.
    std::string result;
    std::size_t start = 0;
    // Each round copies the piece up to the next placeholder, then the name. With the name
    // "Ann{0}", the text "{playername}, raid!{0}" yields an empty piece, "Ann{0}" and ", raid!",
    // so the braces in the name survive. A placeholder at the very end leaves start equal to the
    // length, for which substr returns an empty piece.
    while (true) {
        const std::size_t at = text.find(NAME, start);
        const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        // A piece without an opening brace skips Format, so a stray "}" in plain text is not
        // parsed as a pattern.
        if (piece.find('{') != std::string::npos) {
            try {
                // The two empty arguments are what make "{0}" and "{1}" vanish. A piece Format
                // rejects is kept as written, so a faulty translation costs only a warning and the
                // reminder still goes out.
                result += Format(piece, "", "");
            } catch (const FormatError&) {
                Vorlan::ZVKLog::Warning("Exception while formatting string id: " + key + ", format string: " + text);
                result += piece;
            }
        } else {
            result += piece;
        }
        if (at == std::string::npos) {
            return result;
        }
        result += name;
        start = at + NAME.size();
    }
}

NotificationsManager::PendingNotification NotificationsManager::Prepare(const NotificationData& data,
                                                                        DateTime time) const {
    // Priority, stack and time are kept beside the builder because ChooseByStack sorts and
    // compares by them. The stack also serves as the Android identifier, while the row's id is
    // what CancelNotification uses later.
    PendingNotification pending{data.priority, data.stack, {}, time};
    pending.builder.SetMessage(data.Description())
        .SetTitle(data.Title())
        .SetID(data.id)
        .SetAndroidNotificationIdentifier(data.stack)
        .SetScheduledTime(time);
    return pending;
}

std::vector<NotificationsManager::PendingNotification> NotificationsManager::Collect() const {
    const auto now = [] { return ZVKTime::UtcNow().ToLocalTime(); };
    std::vector<std::pair<NotificationType, DateTime>> typed;

    if (const auto chest = ManagerCollection::Get<FreeChestManager>()) {
        typed.emplace_back(NotificationType::FreeChestRestocked, now().AddSeconds(chest->SecondsRemaining()));
    }
    if (const auto energy = ManagerCollection::Get<EnergyManager>(); energy && energy->ResetTimeStamp() > 0) {
        // The stamp is compared with the server's time, and only the difference is added to local
        // time, so the two clocks are never mixed. A reset 3600 seconds ahead on the server at
        // 14:00 local time is set for 15:00.
        const double untilReset =
            (ZVKTime::ToDateTime(energy->ResetTimeStamp()) - ZVKTime::GetCurrentServerTime()).TotalSeconds();
        typed.emplace_back(NotificationType::RaidKeysReset, now().AddSeconds(untilReset));
    }
    if (const auto wheel = ManagerCollection::Get<SuperChargerManager>()) {
        typed.emplace_back(NotificationType::SpinWheel, now().AddSeconds(wheel->MultiplierTimeRemaining()));
    }
    {
        // Read once, so that the hour and the date belong to the same moment even around midnight.
        // At 06:30 the reminder falls at 07:00 today; at 07:00 exactly or at 21:00 it falls at
        // 07:00 tomorrow.
        const DateTime local = now();
        const DateTime seven = local.Date().AddHours(7);
        typed.emplace_back(NotificationType::CheckEarnings, local.Hour() < 7 ? seven : seven.AddDays(1));
    }
    if (const auto event = ManagerCollection::Get<PVEEventRaidManager>()) {
        const double untilFree = std::max(0.0, event->DetermineTimeForFreeEntry().TotalSeconds());
        typed.emplace_back(NotificationType::FreeEventEntryRestocked, now().AddSeconds(untilFree));
    }
    const auto event = ManagerCollection::Get<SpecialLeaderboardEventManager>();
    // A developer's switch asks for one event's end a minute from now, once.
    if (event && event->DEBUG_showEventPushNotifs()) {
        event->DEBUG_showEventPushNotifs(false);
        typed.emplace_back(NotificationType::EventEnded, now().AddSeconds(60));
    }
    // A reminder that an event has ended means nothing when no event runs.
    if (event && event->HasEvent()) {
        // Adds two hours to the event's end: with 600 seconds left, the reminder comes 7800
        // seconds from now.
        typed.emplace_back(NotificationType::EventEnded,
                           now().AddSeconds(event->RemainingSecondsInCurrentEvent() + SECONDS_AFTER_EVENT));
    }

    std::vector<PendingNotification> pending;
    for (const auto& [type, time] : typed) {
        // Drops whatever is already due, such as a chest with no seconds remaining, since a
        // reminder is only of use for something still to come.
        if (time <= now()) {
            continue;
        }
        const NotificationData* data = m_notificationData.GetNotificationDefintion(type);
        if (!data || !data->enabled) {
            continue;
        }
        pending.push_back(Prepare(*data, time));
    }
    for (const ReEngageDefition& nudge : m_notificationData.reEngagementDefinitions) {
        // Nudges bypass both checks above. One of 3 days is set for this same time of day three
        // days on, and each new refresh pushes it back.
        pending.push_back(Prepare(nudge.data, now().AddDays(nudge.daysGone)));
    }
    return pending;
}

std::vector<NotificationsManager::PendingNotification>
NotificationsManager::ChooseByStack(std::vector<PendingNotification> pending) {
    // The walk below relies on this order, and the stable sort keeps reminders of equal time in
    // the order Collect gave them.
    std::ranges::stable_sort(pending, {}, &PendingNotification::time);
    std::map<int, int> best;
    std::vector<PendingNotification> kept;
    for (PendingNotification& notification : pending) {
        if (notification.HasPriority()) {
            // Within a stack, priorities 2, 1, 2, 3 in order of time keep 2, 2 and 3: only a
            // strictly higher earlier one drops a later one. A later, higher priority does not
            // remove an earlier, lower one. Reminders with a negative priority neither drop others
            // nor get dropped.
            if (const auto record = best.find(notification.stack);
                record != best.end() && record->second > notification.priority) {
                continue;
            }
            best[notification.stack] = notification.priority;
        }
        // Moved last, after stack and priority have been read for the comparison.
        kept.push_back(std::move(notification));
    }
    return kept;
}

void NotificationsManager::RefreshNotifications() {
    if (!m_hasRegistered) {
        Vorlan::ZVKLog::Warning("Refresh: Notifications not registered!");
        return;
    }
    if (m_sentNotifications) {
        ClearNotifications();
    }
    // Raised after the clearing above, which lowers it again.
    m_sentNotifications = true;
    for (PendingNotification& notification : ChooseByStack(Collect())) {
        notification.builder.SetAndroidChannel(CHANNEL).SetIcon(ICON);
        const Vorlan::LocalNotification built = notification.builder.Build();
        Vorlan::LocalNotifications::Instance().ScheduleNotification(built);
        Vorlan::ZVKLog::Info("NM: Scheduled notif for {0}", built.Message().value_or(""));
    }
}

} // namespace vusk::game
