#pragma once

#include "base/Tracked.h"
#include "engine/device/IClock.h"
#include "engine/device/IFileSystem.h"
#include "platform/INotifications.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace vusk::desktop {

/// Stands in for the device's reminders. The schedule lives in "notifications.json" in the data folder, so it outlasts
/// the game as a phone's does. A reminder comes due while the game is away: it is shown through the desktop's
/// notification service when one runs (the freedesktop one, reached by notify-send, handed its texts as arguments with
/// no shell), and listed in the game's log either way, marked as coming from the stand-in. One that came due while the
/// game was not running at all is shown when the next run starts, before the game has had a chance to cancel it.
/// Nothing leaves the machine.
class LocalNotifications final : public platform::ILocalNotificationsPlatform {
public:
    static constexpr const char* SCHEDULE_FILE = "notifications.json";
    static constexpr const char* SHOWER = "notify-send";

    struct Pending {
        int identifier = 0;
        int shownAs = 0;
        std::int64_t unixMilliseconds = 0;
        std::string title;
        std::string message;
        bool shown = false;
    };

    /// With `watch`, a thread of its own shows reminders at their time while no frame runs (the window is minimised).
    /// Without, only ShowDue shows them. `desktop` says whether to try the desktop's notification service.
    LocalNotifications(std::shared_ptr<engine::IFileSystem> files, std::shared_ptr<engine::IClock> clock, bool watch,
                       bool desktop);
    ~LocalNotifications() override;

    void ScheduleNotification(int identifier, int shownAs, std::int64_t unixMilliseconds,
                              const std::string& payload) override;
    void CancelNotification(int identifier) override;
    void CancelAllNotifications() override;

    /// Shows every reminder that is due and not yet shown, and writes the log lines of those the watch showed.
    void ShowDue();

    std::vector<Pending> Schedule() const;
    /// The log lines of every reminder shown, in order.
    std::vector<std::string> ShownLines() const;

    /// Told to fail, it keeps no schedule: every call is dropped, as a device with reminders switched off would.
    void SetFailing(bool failing);

private:
    void Load();
    void Save();
    void TakeDue(std::int64_t now);
    void Show(const Pending& reminder);
    void Watch();
    /// Collects the notify-send children that have finished.
    void ReapShowers();
    void FlushLog();

    std::shared_ptr<engine::IFileSystem> m_files;
    std::shared_ptr<engine::IClock> m_clock;
    bool m_desktop;
    bool m_failing = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_unlogged;
    std::vector<std::string> m_shownLines;
    /// The notify-send children that may still run.
    std::vector<pid_t> m_showers;
    bool m_stopping = false;
    // The schedule could not be written for want of room; it is kept here and written again when the watch wakes.
    bool m_unsaved = false;
    /// The file holds no reminder, or there is none: clearing the schedule again has nothing to write. The game clears
    /// it at every start and again once the push service has answered, and each write is synced.
    bool m_savedEmpty = false;
    std::thread m_watch;
};

/// Stands in for the platform's push service: registering answers on the next frame, by message to the node it was
/// told of, with a token made for this data folder, kept in "push-token.txt". Told to fail, or once the player has
/// turned notifications off for this data folder (the file "notifications-off" says so), it answers with an error
/// instead.
class LocalPushNotifications final : public platform::IPushNotificationsPlatform, public Tracked {
public:
    static constexpr const char* TOKEN_FILE = "push-token.txt";
    static constexpr const char* OFF_FILE = "notifications-off";

    explicit LocalPushNotifications(std::shared_ptr<engine::IFileSystem> files) : m_files(std::move(files)) {}

    void Initialise(const std::string& receiver, const std::string& registeredMessage,
                    const std::string& errorMessage) override;
    void RegisterDevice(const std::string& projectIdentifier) override;
    void UnregisterDevice() override;
    void SetAllowed(bool allowed) override;
    bool IsAllowed() const;

    void SetFailing(bool failing) { m_failing = failing; }

private:
    std::string FolderToken();
    /// The answer comes by message to the receiver's node, as it would from outside the program.
    void Answer(const std::string& message, const std::string& argument);

    std::shared_ptr<engine::IFileSystem> m_files;
    bool m_failing = false;
    std::string m_receiver;
    std::string m_registeredMessage;
    std::string m_errorMessage;
};

} // namespace vusk::desktop
