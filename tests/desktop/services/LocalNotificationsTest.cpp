#include "desktop/services/LocalNotifications.h"

#include "support/EngineTest.h"
#include "support/MemoryFileSystem.h"

#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

class LocalNotificationsTest : public test::EngineTest {
protected:
    std::unique_ptr<LocalNotifications> Launch() {
        return std::make_unique<LocalNotifications>(m_files, m_clock, /*watch=*/false, /*desktop=*/false);
    }

    static std::string Payload(const std::string& title) {
        return R"({"title":")" + title + R"(","message":"Come back"})";
    }

    std::int64_t InSeconds(double seconds) const {
        return static_cast<std::int64_t>((m_clock->UnixSeconds() + seconds) * 1000);
    }

    std::shared_ptr<test::MemoryFileSystem> m_files = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<engine::ManualClock> m_clock = std::make_shared<engine::ManualClock>();
};

TEST_F(LocalNotificationsTest, KeepsTheScheduleAcrossRunsAndShowsWhatCameDueMeanwhileAtTheNextLaunch) {
    {
        const auto device = Launch();
        device->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest"));
        device->ScheduleNotification(2, 2, InSeconds(3600), Payload("Keys"));
        device->ScheduleNotification(1, 1, InSeconds(120), Payload("Chest again"));
        EXPECT_TRUE(device->ShownLines().empty());
    }
    m_clock->Advance(600);
    const auto next = Launch();
    ASSERT_EQ(next->ShownLines().size(), 1u);
    EXPECT_THAT(next->ShownLines()[0], testing::HasSubstr("Chest again: Come back"));
    EXPECT_EQ(next->Schedule().size(), 2u) << "only a cancel takes a reminder away";

    next->ShowDue();
    EXPECT_EQ(next->ShownLines().size(), 1u) << "a reminder is shown once";
    m_clock->Advance(3600);
    next->ShowDue();
    EXPECT_EQ(next->ShownLines().size(), 2u);

    next->CancelNotification(2);
    EXPECT_EQ(next->Schedule().size(), 1u);
    next->CancelAllNotifications();
    EXPECT_TRUE(Launch()->Schedule().empty());
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsAsGoodAsNone) {
    const std::string text = "[{\"id\": 1, \"due\": ";
    m_files->Put(LocalNotifications::SCHEDULE_FILE, {text.begin(), text.end()});
    EXPECT_TRUE(Launch()->Schedule().empty());
    TakeErrors();
}

TEST_F(LocalNotificationsTest, OnAFullDiskItKeepsTheScheduleQuietlyAndWritesItOnceThereIsRoom) {
    const auto device = Launch();
    m_files->FailAsFull();
    m_files->FailAfter(0, test::MemoryFileSystem::FOREVER);
    device->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest"));
    EXPECT_EQ(device->Schedule().size(), 1u);
    EXPECT_GT(m_files->FailureCount(), 0) << "the write was tried";
    EXPECT_FALSE(m_files->Has(LocalNotifications::SCHEDULE_FILE));

    m_files->StopFailing();
    device->ScheduleNotification(2, 2, InSeconds(3600), Payload("Keys"));
    EXPECT_EQ(Launch()->Schedule().size(), 2u) << "the reminder kept in memory was written with the next";
}

TEST_F(LocalNotificationsTest, ToldToFailItKeepsNothing) {
    const auto device = Launch();
    device->SetFailing(true);
    device->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest"));
    EXPECT_TRUE(device->Schedule().empty());
}

TEST_F(LocalNotificationsTest, PushRegistrationAnswersWithTheFoldersOwnTokenOrAnError) {
    LocalPushNotifications push(m_files);
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
    push.OnDeviceRegistered.Add(this, [&](const std::string& token) { tokens.push_back(token); });
    push.OnDeviceRegistrationError.Add(this, [&](const std::string& error) { errors.push_back(error); });
    push.RegisterDevice("project");
    EXPECT_TRUE(tokens.empty()) << "it answers on a later frame";
    Frames();
    push.RegisterDevice("project");
    Frames();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], tokens[1]);
    EXPECT_THAT(tokens[0], testing::StartsWith("local-push-"));
    push.SetFailing(true);
    push.RegisterDevice("project");
    Frames();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(tokens.size(), 2u);
}

} // namespace
} // namespace vusk::desktop
