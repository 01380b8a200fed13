/*
 * Follows the game's reminders from the manager that chooses them to the schedule file that stands
 * for the device. Quitting or pausing hands them over, and starting or resuming takes them back,
 * so most tests drive that cycle and then read the file. Others call the manager directly for its
 * texts, its choice within a stack and its due times. The test clock is moved by hand, which lets
 * days pass between two launches.
 */
#include "game/social/NotificationsManager.h"

#include "base/Json.h"
#include "desktop/GameHost.h"
#include "desktop/services/LocalNotifications.h"
#include "engine/Engine.h"
#include "engine/device/IClock.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "support/GameTest.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace vusk::game {
namespace {

using Pending = NotificationsManager::PendingNotification;

class NotificationsManagerTest : public test::GameTest {
protected:
    std::string SchedulePath() const { return m_dataFolder.Path() + "/" + desktop::LocalNotifications::SCHEDULE_FILE; }

    /// The identifiers and titles of the reminders waiting with the device, earliest first.
    std::vector<std::pair<int, std::string>> Schedule() const {
        std::ifstream file(SchedulePath());
        std::stringstream text;
        text << file.rdbuf();
        std::vector<std::pair<int, std::string>> entries;
        // A missing or empty file leaves no text, which is read as an empty list so that the
        // parser gets valid JSON.
        const JsonValue schedule = JSON::Deserialise(text.str().empty() ? "[]" : text.str());
        for (const JsonValue& entry : *schedule.AsArray()) {
            // An entry without an id shows up as -1 and one without a title as an empty string, so
            // a damaged entry fails a check instead of vanishing.
            entries.emplace_back(entry["id"].AsInt().value_or(-1), entry["title"].AsString().value_or(""));
        }
        return entries;
    }

    static desktop::LocalNotifications& Device() {
        // The cast is to a reference, so it throws if another kind of notification service is in
        // place.
        return dynamic_cast<desktop::LocalNotifications&>(engine::Service<platform::ILocalNotificationsPlatform>());
    }

    static std::vector<int> Identifiers(const std::vector<std::pair<int, std::string>>& entries) {
        std::vector<int> identifiers;
        for (const auto& entry : entries) {
            identifiers.push_back(entry.first);
        }
        return identifiers;
    }
};

// The file is read while the game is closed, then the clock jumps and a new launch finds what the
// device showed in between.
TEST_F(NotificationsManagerTest, QuittingLeavesRemindersThatShowWhenDueAndTheNextLaunchTakesBack) {
    Play("wait-ready");
    ASSERT_TRUE(ManagerCollection::Get<NotificationsManager>()->HasRegistered());
    m_game.Close();
    // No event runs offline, so there is no reminder of one's end.
    EXPECT_THAT(Identifiers(Schedule()), testing::IsSupersetOf({3, 11, 12}));
    EXPECT_THAT(Identifiers(Schedule()), testing::Not(testing::Contains(6)));
    for (const auto& [identifier, title] : Schedule()) {
        EXPECT_FALSE(title.empty()) << identifier;
        // A brace left in a title would mean that a placeholder was never filled in.
        EXPECT_EQ(title.find('{'), std::string::npos) << title;
    }

    // The game is closed while four days pass, so reminders fall due with nothing running to take
    // them back.
    m_game.Clock().Advance(4 * 24 * 3600);
    m_game.Start();
    Play("wait-ready");
    std::vector<std::string> shown = Device().ShownLines();
    EXPECT_THAT(shown, testing::Contains(testing::HasSubstr("The dungeon misses you")));
    EXPECT_THAT(shown, testing::Contains(testing::HasSubstr("Good morning, dungeon keeper")));
    EXPECT_THAT(shown, testing::Not(testing::Contains(testing::HasSubstr("Heroes are at the gates"))));
    EXPECT_TRUE(Schedule().empty()) << "the game takes every reminder back once it runs";
}

TEST_F(NotificationsManagerTest, LeavingSchedulesAndComingBackTakesThemBack) {
    Play("wait-ready");
    engine::Engine& engine = engine::Engine::Current();
    engine.SetPaused(true);
    // The count of the first schedule is the measure for the refresh at the end: a larger number
    // there would mean that old reminders were left beside the new ones.
    const std::size_t scheduled = Schedule().size();
    EXPECT_THAT(Identifiers(Schedule()), testing::IsSupersetOf({3, 11, 12}));
    // Pausing again while paused must leave nothing behind that a single resume does not clear.
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_TRUE(Schedule().empty());
    // Leaving twice without coming back between takes the first schedule back before the second.
    engine.SetPaused(true);
    ManagerCollection::Get<NotificationsManager>()->RefreshNotifications();
    EXPECT_EQ(Schedule().size(), scheduled);
}

TEST_F(NotificationsManagerTest, TheDevelopersSwitchAsksOnceForAnEventsEndAMinuteAway) {
    Play("wait-ready");
    const auto events = ManagerCollection::Get<SpecialLeaderboardEventManager>();
    ASSERT_NE(events, nullptr);
    ASSERT_FALSE(events->HasEvent()) << "offline no event runs, so no other reminder of one's end comes";
    // The switch must be set before the pause, since pausing is when the reminders are made.
    events->DEBUG_showEventPushNotifs(true);
    engine::Engine& engine = engine::Engine::Current();
    engine.SetPaused(true);
    const double now = engine::Service<engine::IClock>().UnixSeconds();
    const auto eventEnded = [] {
        std::vector<desktop::LocalNotifications::Pending> found;
        std::ranges::copy_if(Device().Schedule(), std::back_inserter(found),
                             [](const auto& reminder) { return reminder.identifier == 6; });
        return found;
    };
    ASSERT_EQ(eventEnded().size(), 1U);
    // The device keeps milliseconds and the clock gives seconds, hence the division. The tolerance
    // is one second around a due time of now + 60.
    EXPECT_NEAR(eventEnded()[0].unixMilliseconds / 1000.0, now + 60, 1);
    // The pause has used the switch up, which is why the second pause below brings no such
    // reminder.
    EXPECT_FALSE(events->DEBUG_showEventPushNotifs());
    engine.SetPaused(false);
    engine.SetPaused(true);
    EXPECT_TRUE(eventEnded().empty()) << "the switch serves one pause";
}

TEST_F(NotificationsManagerTest, WhatAnEarlierRunLeftIsTakenBackAtTheStartEvenUnregistered) {
    // The due time is so large that it lies far ahead, so the entry can't leave the schedule by
    // being shown; it has to be taken back.
    std::ofstream(SchedulePath()) << R"([{"id": 1, "shownAs": 1, "due": 99999999999999, "title": "Stale"}])";
    m_game.Start();
    // One frame is run without waiting for the game to be ready, so the clearing must come at the
    // very start.
    m_game.Frames(1);
    EXPECT_TRUE(Schedule().empty());
}

TEST_F(NotificationsManagerTest, ThePlayersNameGoesInLastAndItsBracesStayAsTheyAre) {
    Play("wait-ready");
    EXPECT_EQ(NotificationsManager::Text("NOTIFICATION_AWAY_3_DESC"),
              "The goblins have been slacking. They need their keeper!")
        << "with no name, the key's _DEFAULT text";
    // The name itself looks like placeholders. If it went in before the others were filled, {0}
    // and {1} would be replaced or lost.
    Vorlan::KeyValueStorage::SetValue(NotificationsManager::PLAYER_NAME_KEY, std::string("{0}Bob{1}"));
    EXPECT_EQ(NotificationsManager::Text("NOTIFICATION_AWAY_3_DESC"),
              "{0}Bob{1}, the goblins have been slacking. They need their keeper!");
}

// Within a stack, a later reminder is dropped when an earlier one has a higher priority. Priority
// 1 after priority 2 goes, while 2 after 1 stays. A negative priority is exempt, as the -1 case
// shows, and different stacks do not affect each other. The first case passes the later one first,
// so the order of the input must not matter.
TEST_F(NotificationsManagerTest, AStackKeepsOnlyWhatNoEarlierOneOutranks) {
    const DateTime early(2026, 1, 1, 8, 0, 0);
    const DateTime late = early.AddHours(1);
    const auto pending = [](int id, int stack, int priority, DateTime time) {
        // The struct takes priority before stack, the other way round from this helper's
        // parameters.
        Pending notification{priority, stack, {}, time};
        notification.builder.SetID(id);
        return notification;
    };
    const auto kept = [](std::vector<Pending> notifications) {
        std::vector<int> identifiers;
        for (const Pending& notification : NotificationsManager::ChooseByStack(std::move(notifications))) {
            identifiers.push_back(notification.builder.Build().Identifier());
        }
        return identifiers;
    };
    EXPECT_THAT(kept({pending(2, 1, 1, late), pending(1, 1, 2, early)}), testing::ElementsAre(1));
    EXPECT_THAT(kept({pending(1, 1, 1, early), pending(2, 1, 2, late)}), testing::ElementsAre(1, 2));
    EXPECT_THAT(kept({pending(1, 1, 2, early), pending(2, 1, -1, late)}), testing::ElementsAre(1, 2));
    EXPECT_THAT(kept({pending(1, 1, 2, early), pending(2, 2, 1, late)}), testing::ElementsAre(1, 2));
}

// At 06:59 the reminder is due the same day at 07:00. At 07:00 sharp it is already the next day's,
// and so it is at 23:30.
TEST_F(NotificationsManagerTest, TheMorningsEarningsAreDueAtTheNextSevenOClockLocalTime) {
    Play("wait-ready");
    const auto dueEarnings = [] {
        for (const Pending& notification : ManagerCollection::Get<NotificationsManager>()->Collect()) {
            if (notification.builder.Build().Identifier() == 3) {
                return notification.time;
            }
        }
        // Without a reminder of identifier 3 a default time is returned, which matches none of the
        // expected ones.
        return DateTime();
    };
    struct Case {
        DateTime now;
        DateTime due;
    };
    const DateTime day(2026, 1, 2, 0, 0, 0, DateTimeKind::Local);
    for (const Case& example :
         {Case{day.AddHours(6).AddMinutes(59), day.AddHours(7)}, Case{day.AddHours(7), day.AddDays(1).AddHours(7)},
          Case{day.AddHours(23).AddMinutes(30), day.AddDays(1).AddHours(7)}}) {
        // The cases are in local time and the clock takes Unix seconds, so both sides are
        // converted and the test holds in any time zone.
        m_game.Clock().Set(example.now.ToUniversalTime().ToUnixSeconds());
        m_game.Frames(1);
        EXPECT_EQ(dueEarnings().ToUniversalTime().ToUnixSeconds(), example.due.ToUniversalTime().ToUnixSeconds())
            << example.now.ToString("dd-MM-yyyy HH:mm");
    }
}

// Closing the popup with the back key counts as a no, and that answer must survive a restart.
// Opening the popup again and pressing yes registers the player, after which closing the game
// leaves reminders once more.
TEST_F(NotificationsManagerTest, ADeclineTurnsRemindersOffForThisPlayerUntilTheyAgree) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nopen EnableNotifications\n"
         "expect EnableNotifications/Panel/Ribbon/Title \"Stay in the loop\"\nscreenshot enable-notifications.png\n"
         "back\nwait-gone EnableNotifications/Panel");
    Restart();
    Play("wait-ready");
    EXPECT_FALSE(ManagerCollection::Get<NotificationsManager>()->HasRegistered());
    m_game.Close();
    EXPECT_TRUE(Schedule().empty()) << "nothing is left with the device after a no";

    m_game.Start();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nopen EnableNotifications\n"
         "tap EnableNotifications/Panel/Buttons/Yes\nwait-gone EnableNotifications/Panel\nwait 0.5");
    EXPECT_TRUE(ManagerCollection::Get<NotificationsManager>()->HasRegistered());
    // The popup was shown twice, yet its first steps stand here once.
    EXPECT_THAT(FunnelSteps("notifications"), testing::ElementsAre(0, 1, 2)) << "asked, then agreed";
    m_game.Close();
    EXPECT_FALSE(Schedule().empty());

    // Each showing counts as the agreeing button seen, the yes as taken.
    std::vector<std::string> calls;
    for (const JsonValue& call : AnalyticsEvents("CTA Event")) {
        if (call["ImpressionName"].AsString() == "EnableNotifications_Popup_To_Enable") {
            calls.push_back(call["CountType"].AsString().value_or(""));
        }
    }
    // The calls span both runs of the game: one showing that was declined, then one that was
    // accepted.
    EXPECT_THAT(calls, testing::ElementsAre("Impression", "Impression", "Conversion"));
}

} // namespace
} // namespace vusk::game
