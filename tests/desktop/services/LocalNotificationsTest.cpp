/*
 * Tests local reminders and the local push registration. The reminder tests share one in-memory
 * file system and a clock moved by hand, and each launch builds a new device over them, so what
 * survives from one to the next went through the schedule file. Reminders that are due are shown
 * at launch or by ShowDue. One test instead turns on the watch and the desktop and runs a real
 * script as the notifier, which needs real time and real files.
 */
#include "desktop/services/LocalNotifications.h"

#include "base/Json.h"
#include "desktop/TemporaryFolder.h"
#include "support/EngineTest.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/notifications/PushNotifications.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace vusk::desktop {
namespace {

class LocalNotificationsTest : public test::EngineTest {
protected:
    // With the watch and the desktop off, no process is started and the tests decide when due
    // reminders are shown.
    std::unique_ptr<LocalNotifications> Launch() {
        return std::make_unique<LocalNotifications>(m_files, m_clock, /*watch=*/false, /*desktop=*/false);
    }

    // The title goes into the JSON unescaped, so it must not contain quotes or backslashes.
    static std::string Payload(const std::string& title) {
        return R"({"title":")" + title + R"(","message":"Come back"})";
    }

    // Counts from the manual clock's present time and gives milliseconds: with the clock at 1000
    // s, 60 becomes 1060000.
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
        // The same id again replaces the first reminder, so two are scheduled and "Chest" itself
        // is never shown.
        device->ScheduleNotification(1, 1, InSeconds(120), Payload("Chest again"));
        EXPECT_TRUE(device->ShownLines().empty());
    }
    // At 600 s the reminder due at 120 s has passed while the one due at 3600 s has not, so the
    // launch shows exactly one.
    m_clock->Advance(600);
    const auto next = Launch();
    ASSERT_EQ(next->ShownLines().size(), 1u);
    EXPECT_THAT(next->ShownLines()[0], testing::HasSubstr("Chest again: Come back"));
    EXPECT_EQ(next->Schedule().size(), 2u) << "only a cancel takes a reminder away";

    next->ShowDue();
    EXPECT_EQ(next->ShownLines().size(), 1u) << "a reminder is shown once";
    // The clock is now at 4200 s, past the 3600 s of the second reminder.
    m_clock->Advance(3600);
    next->ShowDue();
    EXPECT_EQ(next->ShownLines().size(), 2u);

    next->CancelNotification(2);
    EXPECT_EQ(next->Schedule().size(), 1u);
    next->CancelAllNotifications();
    // A fresh launch proves that the clearing reached the file and not just the memory of this
    // object.
    EXPECT_TRUE(Launch()->Schedule().empty());
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsAsGoodAsNone) {
    const std::string text = "[{\"id\": 1, \"due\": ";
    m_files->Put(LocalNotifications::SCHEDULE_FILE, {text.begin(), text.end()});
    EXPECT_TRUE(Launch()->Schedule().empty());
    TakeErrors();
}

// The game clears the schedule at every start and again once the push service answers. Each write is synced, so
// clearing one that is already clear on the disk writes nothing, while one that held reminders, or that could not be
// read, is written.
TEST_F(LocalNotificationsTest, ClearingWritesOnlyWhatTheDiskDoesNotHoldAlready) {
    // Tells whether a change touched the file system at all, by comparing the operation count
    // before and after it.
    const auto written = [&](auto&& change) {
        const int before = m_files->OperationCount();
        change();
        return m_files->OperationCount() > before;
    };
    {
        const auto fresh = Launch();
        EXPECT_FALSE(written([&] { fresh->CancelAllNotifications(); })) << "a new device has nothing to clear";
        fresh->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest"));
    }
    const auto next = Launch();
    EXPECT_TRUE(written([&] { next->CancelAllNotifications(); }));
    EXPECT_FALSE(written([&] { next->CancelAllNotifications(); }));
    EXPECT_TRUE(Launch()->Schedule().empty());

    const std::string damaged = "[{\"id\": 1, \"due\": ";
    m_files->Put(LocalNotifications::SCHEDULE_FILE, {damaged.begin(), damaged.end()});
    const auto afterDamage = Launch();
    TakeErrors();
    // The schedule in memory is empty here as well, but the file is not a valid empty one, so
    // clearing must still write.
    EXPECT_TRUE(written([&] { afterDamage->CancelAllNotifications(); }));
    const std::vector<std::uint8_t>& bytes = m_files->Content(LocalNotifications::SCHEDULE_FILE);
    EXPECT_EQ(JSON::Deserialise(std::string(bytes.begin(), bytes.end())), JsonValue(JsonArray{}));
}

TEST_F(LocalNotificationsTest, OnAFullDiskItKeepsTheScheduleQuietlyAndWritesItOnceThereIsRoom) {
    const auto device = Launch();
    m_files->FailAsFull();
    // Lets no operation through from here until StopFailing.
    m_files->FailAfter(0, test::MemoryFileSystem::FOREVER);
    device->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest"));
    EXPECT_EQ(device->Schedule().size(), 1u);
    EXPECT_GT(m_files->FailureCount(), 0) << "the write was tried";
    EXPECT_FALSE(m_files->Has(LocalNotifications::SCHEDULE_FILE));

    m_files->StopFailing();
    device->ScheduleNotification(2, 2, InSeconds(3600), Payload("Keys"));
    // Each write carries the whole schedule, which is how the first reminder reaches the disk
    // together with the second.
    EXPECT_EQ(Launch()->Schedule().size(), 2u) << "the reminder kept in memory was written with the next";
}

TEST_F(LocalNotificationsTest, ToldToFailItKeepsNothing) {
    const auto device = Launch();
    device->SetFailing(true);
    device->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest"));
    EXPECT_TRUE(device->Schedule().empty());
}

/// Sets an environment variable for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the setenv below may invalidate the pointer that getenv
            // gave.
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // A variable that was not set before is removed again, which is not the same as setting it to
    // an empty text.
    ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object. The callers pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(LocalNotificationsTest, TheDesktopIsHandedTheTextsButNeverWaitedForAtTheStartOrTheEnd) {
    // A notify-send that writes what it was handed and then hangs, as one does on a session bus with no notification
    // service behind it, until the test lets it go (or twenty seconds have passed).
    const TemporaryFolder folder;
    const std::string said = folder.Path() + "/said";
    const std::string release = folder.Path() + "/release";
    {
        // The block closes the script before it is run, as Linux refuses to execute a file that is
        // still open for writing.
        std::ofstream script(folder.Path() + "/" + LocalNotifications::SHOWER);
        // Each run appends its arguments as one line, each followed by a bar, then waits for the
        // release file for at most 400 times 0.05 s, and adds "gone" when it ends.
        script << "#!/bin/sh\nprintf '%s|' \"$@\" >>'" << said << "'\necho >>'" << said << "'\n"
               << "i=0; while [ ! -e '" << release << "' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
               << "echo gone >>'" << said << "'\n";
    }
    ASSERT_EQ(chmod((folder.Path() + "/" + LocalNotifications::SHOWER).c_str(), 0755), 0);
    // The test's folder comes first on the path, so its script is found before any installed
    // program of that name.
    const ScopedVariable path("PATH", folder.Path() + ":" + std::getenv("PATH"));
    const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.Path() + "/no-bus");
    const auto lines = [&] {
        std::ifstream file(said);
        std::vector<std::string> all;
        for (std::string line; std::getline(file, line);) {
            all.push_back(line);
        }
        return all;
    };
    // Polls for up to 200 times 50 ms, or ten seconds, and returns whatever is there, so that a
    // failed check shows the lines that did arrive.
    const auto waitForLines = [&](std::size_t count) {
        for (int tries = 0; lines().size() < count && tries < 200; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return lines();
    };
    // Scheduled by a device without a desktop, so the script first runs at the launch below. The
    // semicolon would split the title if a shell ever read it.
    Launch()->ScheduleNotification(1, 1, InSeconds(60), Payload("Chest; rm -rf ~"));
    m_clock->Advance(600);

    const auto started = std::chrono::steady_clock::now();
    {
        LocalNotifications device(m_files, m_clock, /*watch=*/true, /*desktop=*/true);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the start waited";
        EXPECT_THAT(waitForLines(1), testing::ElementsAre("--app-name=Vusk|--|Chest; rm -rf ~|Come back|"));
        // The watch shows this one within a second, and is then stuck beside a second hanging notify-send.
        device.ScheduleNotification(2, 2, InSeconds(0), Payload("Keys"));
        EXPECT_EQ(waitForLines(2).size(), 2u);
    }
    // The scripts hang for twenty seconds unless released, so a destructor that waited for them
    // would go past this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15)) << "the end waited";
    std::ofstream{release};
    // Two lines of texts and two of "gone": the scripts outlived the device that started them.
    EXPECT_EQ(waitForLines(4).size(), 4u) << "both went once let go";
}

TEST_F(LocalNotificationsTest, PushRegistrationAnswersWithTheFoldersOwnTokenOrAnError) {
    m_engine->Types().Add<Vorlan::PushNotificationsComponent>();
    const auto push = std::make_shared<LocalPushNotifications>(m_files);
    m_engine->Provide<platform::IPushNotificationsPlatform>(push);
    Vorlan::PushNotifications& facade = Vorlan::PushNotifications::Instance();
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
    facade.DeviceRegistered.Add(this, [&](const std::string& token) { tokens.push_back(token); });
    facade.DeviceRegistrationError.Add(this, [&](const std::string& error) { errors.push_back(error); });
    facade.RegisterDevice();
    EXPECT_TRUE(tokens.empty()) << "it answers on a later frame";
    Frames();
    facade.RegisterDevice();
    Frames();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], tokens[1]);
    EXPECT_THAT(tokens[0], testing::StartsWith("local-push-"));
    // A failing service answers with an error and adds no token, so the count of two below stays.
    push->SetFailing(true);
    facade.RegisterDevice();
    Frames();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(tokens.size(), 2u);
}

} // namespace
} // namespace vusk::desktop
