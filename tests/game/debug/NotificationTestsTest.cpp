/*
 * Types a reminder's number into the debug menu, schedules and cancels it through the buttons, and
 * checks the result in the local notification service rather than on the screen.
 */
#include "desktop/services/LocalNotifications.h"
#include "engine/Engine.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class NotificationTestsTest : public test::GameTest {
protected:
    // Casting to a reference throws std::bad_cast if another implementation is provided, so a
    // wrong setup fails at once.
    static const desktop::LocalNotifications& Device() {
        return dynamic_cast<desktop::LocalNotifications&>(engine::Service<platform::ILocalNotificationsPlatform>());
    }
};

TEST_F(NotificationTestsTest, TheTypedReminderIsScheduledWithTheDeviceAndCancelledByItsNumber) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ndebug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Notices\n"
         "wait 1\ntap DebugMenu/Panel/Tabs/Notices\ntap Notices/Viewport/Content/Id/Input\ntype 7\n"
         "scroll-to Notices/Viewport/Content/Buttons/Schedule\ntap Notices/Viewport/Content/Buttons/Schedule");
    // This is a copy taken before the cancel, which keeps the iterator below valid; the schedule
    // is read afresh afterwards.
    const auto schedule = Device().Schedule();
    const auto typed = std::ranges::find(schedule, 17, &desktop::LocalNotifications::Pending::identifier);
    ASSERT_NE(typed, schedule.end()) << "the typed 7 follows the 1 in the field";
    // The script types only the number, so title and message are what the screen already held.
    EXPECT_EQ(typed->title, "Title");
    EXPECT_EQ(typed->message, "Message");
    Play("tap Notices/Viewport/Content/Buttons/Cancel");
    EXPECT_EQ(std::ranges::count(Device().Schedule(), 17, &desktop::LocalNotifications::Pending::identifier), 0);
    // The token of the push registration is shown on the screen.
    Play("expect Notices/Viewport/Content/Token local-push-");
}

} // namespace
} // namespace vusk::game
