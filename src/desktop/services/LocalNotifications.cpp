#include "desktop/services/LocalNotifications.h"

#include "base/Bytes.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

extern char** environ;

namespace vusk::desktop {
namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Hands the reminder to the desktop's notification service, when the session has one to talk to, and gives the
/// child's id. It is not waited for: notify-send waits on the session bus, and a bus with no notification service
/// behind it keeps it waiting for many seconds, which would hold the frame at the start or the exit at the end.
pid_t ShowOnDesktop(const std::string& title, const std::string& message) {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        return 0;
    }
    std::string program = LocalNotifications::SHOWER;
    std::string appName = "--app-name=Vusk";
    std::string heading = title.empty() ? std::string("Vusk") : title;
    std::string body = message;
    std::string endOfOptions = "--";
    char* arguments[] = {program.data(), appName.data(), endOfOptions.data(), heading.data(), body.data(), nullptr};
    pid_t child = 0;
    return posix_spawnp(&child, LocalNotifications::SHOWER, nullptr, nullptr, arguments, environ) == 0 ? child : 0;
}

} // namespace

LocalNotifications::LocalNotifications(std::shared_ptr<engine::IFileSystem> files,
                                       std::shared_ptr<engine::IClock> clock, bool watch, bool desktop)
    : m_files(std::move(files)), m_clock(std::move(clock)), m_desktop(desktop) {
    Load();
    // What came due while the game was not running is shown now, as the device would have shown it meanwhile.
    ShowDue();
    if (watch) {
        m_watch = std::thread([this] { Watch(); });
    }
}

LocalNotifications::~LocalNotifications() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_watch.joinable()) {
        m_watch.join();
    }
    // One that is still talking to the desktop finishes on its own, and the system reaps it once the game is gone.
    ReapShowers();
}

void LocalNotifications::ScheduleNotification(int identifier, int shownAs, std::int64_t unixMilliseconds,
                                              const std::string& payload) {
    FlushLog();
    const JsonValue fields = JSON::Deserialise(payload);
    {
        const std::scoped_lock lock(m_mutex);
        if (m_failing) {
            return;
        }
        std::erase_if(m_pending, [&](const Pending& other) { return other.identifier == identifier; });
        m_pending.push_back({identifier, shownAs, unixMilliseconds, fields["title"].AsString().value_or(""),
                             fields["message"].AsString().value_or(""), false});
        Save();
    }
    m_changed.notify_all();
}

void LocalNotifications::CancelNotification(int identifier) {
    FlushLog();
    const std::scoped_lock lock(m_mutex);
    if (std::erase_if(m_pending, [&](const Pending& other) { return other.identifier == identifier; }) > 0) {
        Save();
    }
}

void LocalNotifications::CancelAllNotifications() {
    FlushLog();
    const std::scoped_lock lock(m_mutex);
    if (m_pending.empty() && m_savedEmpty) {
        return;
    }
    m_pending.clear();
    Save();
}

void LocalNotifications::SetFailing(bool failing) {
    const std::scoped_lock lock(m_mutex);
    m_failing = failing;
}

std::vector<LocalNotifications::Pending> LocalNotifications::Schedule() const {
    const std::scoped_lock lock(m_mutex);
    return m_pending;
}

std::vector<std::string> LocalNotifications::ShownLines() const {
    const std::scoped_lock lock(m_mutex);
    return m_shownLines;
}

void LocalNotifications::ShowDue() {
    const auto now = static_cast<std::int64_t>(std::llround(m_clock->UnixSeconds() * 1000));
    TakeDue(now);
    FlushLog();
}

void LocalNotifications::TakeDue(std::int64_t now) {
    std::vector<Pending> due;
    {
        const std::scoped_lock lock(m_mutex);
        // A later reminder shown under the same number replaces an earlier one on the device: only the last is seen.
        std::ranges::stable_sort(m_pending, {}, &Pending::unixMilliseconds);
        for (Pending& reminder : m_pending) {
            if (!reminder.shown && reminder.unixMilliseconds <= now) {
                reminder.shown = true;
                due.push_back(reminder);
            }
        }
        if (!due.empty()) {
            Save();
        }
    }
    for (const Pending& reminder : due) {
        Show(reminder);
    }
}

void LocalNotifications::Show(const Pending& reminder) {
    ReapShowers();
    const pid_t shower = m_desktop ? ShowOnDesktop(reminder.title, reminder.message) : 0;
    const std::scoped_lock lock(m_mutex);
    if (shower > 0) {
        m_showers.push_back(shower);
    }
    std::string line =
        "Reminder shown by the stand-in for the device's notifications: " + reminder.title + ": " + reminder.message;
    std::erase_if(line, [](char letter) { return letter == '\n' || letter == '\r'; });
    m_unlogged.push_back(line);
    m_shownLines.push_back(line);
}

void LocalNotifications::ReapShowers() {
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_showers, [](pid_t shower) {
        int status = 0;
        pid_t reaped = 0;
        while ((reaped = waitpid(shower, &status, WNOHANG)) == -1 && errno == EINTR) {
        }
        // Finished, or no longer ours to wait for.
        return reaped != 0;
    });
}

void LocalNotifications::FlushLog() {
    std::vector<std::string> lines;
    {
        const std::scoped_lock lock(m_mutex);
        lines.swap(m_unlogged);
    }
    for (const std::string& line : lines) {
        engine::LogInfo(line);
    }
}

void LocalNotifications::Watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Wakes at least every second: the calendar may be set forward, and a sleep does not notice.
        m_changed.wait_for(lock, std::chrono::seconds(1));
        if (m_stopping) {
            break;
        }
        if (m_unsaved) {
            Save();
        }
        lock.unlock();
        TakeDue(static_cast<std::int64_t>(std::llround(m_clock->UnixSeconds() * 1000)));
        lock.lock();
    }
}

void LocalNotifications::Load() {
    try {
        if (!m_files->Exists(SCHEDULE_FILE)) {
            m_savedEmpty = true;
            return;
        }
        const JsonValue schedule = JSON::Deserialise(Text(m_files->Read(SCHEDULE_FILE)));
        const JsonArray* entries = schedule.AsArray();
        for (const JsonValue& entry : entries ? *entries : JsonArray{}) {
            const auto identifier = entry["id"].AsInt();
            const auto due = entry["due"].AsInt64();
            if (!identifier || !due) {
                continue;
            }
            m_pending.push_back({*identifier, entry["shownAs"].AsInt().value_or(*identifier), *due,
                                 entry["title"].AsString().value_or(""), entry["message"].AsString().value_or(""),
                                 entry["shown"].AsBool().value_or(false)});
        }
        // Entries that it could not read are left for the next write to replace.
        m_savedEmpty = entries && entries->empty();
    } catch (const std::exception& error) {
        // A damaged schedule is as good as none: the game makes a new one when it is next left.
        engine::LogWarning(std::string("The reminders' schedule could not be read: ") + error.what());
    }
}

void LocalNotifications::Save() {
    JsonArray entries;
    for (const Pending& reminder : m_pending) {
        JsonObject entry;
        entry.insert_or_assign("id", reminder.identifier);
        entry.insert_or_assign("shownAs", reminder.shownAs);
        entry.insert_or_assign("due", reminder.unixMilliseconds);
        entry.insert_or_assign("title", reminder.title);
        entry.insert_or_assign("message", reminder.message);
        entry.insert_or_assign("shown", reminder.shown);
        entries.emplace_back(std::move(entry));
    }
    try {
        m_files->WriteAtomically(SCHEDULE_FILE, Bytes(JSON::Serialise(JsonValue(std::move(entries)), true)));
        m_unsaved = false;
        m_savedEmpty = m_pending.empty();
    } catch (const engine::DiskFull&) {
        // The saved game tells the player of a full disk; the schedule stays in memory and is written once there is
        // room again.
        m_unsaved = true;
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
    }
}

void LocalPushNotifications::Initialise(const std::string& receiver, const std::string& registeredMessage,
                                        const std::string& errorMessage) {
    m_receiver = receiver;
    m_registeredMessage = registeredMessage;
    m_errorMessage = errorMessage;
}

void LocalPushNotifications::RegisterDevice(const std::string& /*projectIdentifier*/) {
    engine::Engine::Current().Post([this, alive = Token()] {
        if (!alive.IsAlive()) {
            return;
        }
        if (m_failing) {
            Answer(m_errorMessage, "The stand-in for the push service was told to fail");
        } else if (!IsAllowed()) {
            Answer(m_errorMessage, "The player has turned notifications off");
        } else {
            Answer(m_registeredMessage, FolderToken());
        }
    });
}

void LocalPushNotifications::Answer(const std::string& message, const std::string& argument) {
    if (engine::Node* receiver = m_receiver.empty() ? nullptr : engine::Scenes::FindNode(m_receiver)) {
        receiver->SendMessage(message, argument);
    }
}

void LocalPushNotifications::UnregisterDevice() {
    try {
        m_files->Remove(TOKEN_FILE);
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
    }
}

void LocalPushNotifications::SetAllowed(bool allowed) {
    try {
        if (allowed) {
            m_files->Remove(OFF_FILE);
        } else {
            m_files->WriteAtomically(OFF_FILE, Bytes("The player turned the game's notifications off.\n"));
        }
    } catch (const engine::DiskFull&) {
        // The saved game tells of the full disk.
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
    }
}

bool LocalPushNotifications::IsAllowed() const {
    try {
        return !m_files->Exists(OFF_FILE);
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
        return true;
    }
}

std::string LocalPushNotifications::FolderToken() {
    try {
        if (m_files->Exists(TOKEN_FILE)) {
            return Text(m_files->Read(TOKEN_FILE));
        }
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
    }
    std::array<std::uint8_t, 16> random{};
    StrongRandomBytes(random);
    const std::string token = "local-push-" + ToHex(random);
    try {
        m_files->WriteAtomically(TOKEN_FILE, Bytes(token));
    } catch (const engine::DiskFull&) {
        // The token serves this run all the same, and the saved game tells of the full disk.
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
    }
    return token;
}

} // namespace vusk::desktop
