#include "vorlan/storage/StorageFiles.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "vorlan/storage/DebugJournal.h"
#include "vorlan/storage/SaveNotices.h"
#include "vorlan/storage/journal/Replay.h"

namespace vusk::Vorlan {

namespace {

constexpr int READ_ATTEMPTS = 3;

/// For tidying up after a failure, which is the one to pass on.
bool Succeeds(const auto& operation) {
    try {
        operation();
        return true;
    } catch (const engine::FileError&) {
        return false;
    }
}

} // namespace

struct StorageFiles::Examined {
    enum class State {
        Missing,
        /// Every record that was written whole is there.
        Whole,
        /// A state that the store was in, but damage after it has taken the records that followed.
        DamagedEnd,
        /// Not even a state that the store was once in.
        Damaged,
        Unreadable,
    };

    bool HasWholeState() const { return state == State::Whole || state == State::DamagedEnd; }

    State state = State::Missing;
    Replay replay;
};

StorageFiles::Loaded StorageFiles::Load(std::string_view hashKey) {
    using State = Examined::State;
    Examined live = Examine(LIVE, hashKey);
    if (live.state != State::Missing && live.state != State::Unreadable) {
        DebugJournal::FinishedLoadingJournal(live.replay.report);
    }
    if (live.state == State::Whole) {
        const ReplayReport& report = live.replay.report;
        return {std::move(live.replay.entries), report.IsIntact() ? std::optional(report.commandCount) : std::nullopt};
    }
    if (live.state == State::DamagedEnd) {
        m_liveSetAside = SetAside{"damaged", "SAVE_DAMAGED_END"};
        return {std::move(live.replay.entries)};
    }

    Examined previous = Examine(PREVIOUS, hashKey);
    if (live.state == State::Missing && previous.state != State::Missing) {
        DebugJournal::LogJournalLoadedFromPrevious();
        DebugJournal::FinishedLoadingJournal(previous.replay.report);
    }
    if (live.state == State::Missing && previous.HasWholeState()) {
        return {std::move(previous.replay.entries)};
    }
    if (previous.HasWholeState()) {
        m_liveSetAside = live.state == State::Unreadable ? SetAside{"unreadable", "SAVE_UNREADABLE_PREVIOUS"}
                                                         : SetAside{"damaged", "SAVE_DAMAGED_PREVIOUS"};
        return {std::move(previous.replay.entries)};
    }

    // Neither file holds a whole state. If one of them could not be read, it may yet hold the player's progress.
    if (live.state == State::Unreadable || previous.state == State::Unreadable) {
        m_mayWrite = false;
        engine::LogInfo("Nothing is saved until the next start, so as not to write over a file that could not be read");
        SaveNotices::Post("SAVE_UNREADABLE", {m_files.DataFolder()});
        return {KeyValueStorageCollection()};
    }
    // Then the damaged one with the later state is the saved game, and the other is kept as it is.
    Examined& saved = live.state == State::Missing ? previous : live;
    if (saved.state != State::Missing) {
        (&saved == &live ? m_liveSetAside : m_previousSetAside) =
            SetAside{"damaged", saved.replay.entries.All().empty() ? "SAVE_DAMAGED_NEW_GAME" : "SAVE_DAMAGED_PART"};
    }
    if (&saved == &live && previous.state == State::Damaged) {
        m_previousSetAside = SetAside{"damaged"};
    }
    return {std::move(saved.replay.entries)};
}

StorageFiles::Examined StorageFiles::Examine(const char* path, std::string_view hashKey) {
    using State = Examined::State;
    for (int attempt = 0; attempt < READ_ATTEMPTS; ++attempt) {
        try {
            if (!m_files.Exists(path)) {
                return {};
            }
            Examined file{.state = State::Whole, .replay = Replay(m_files.Read(path), hashKey)};
            const ReplayReport& report = file.replay.report;
            if (!report.HasWholeState()) {
                file.state = State::Damaged;
            } else if (report.IsDamaged()) {
                file.state = State::DamagedEnd;
            }
            return file;
        } catch (const engine::UnusableFile& error) {
            engine::LogInfo(error.what());
            return {.state = State::Damaged};
        } catch (const engine::FileError& error) {
            engine::LogInfo(error.what());
        }
    }
    return {.state = State::Unreadable};
}

std::unique_ptr<engine::IWritableFile> StorageFiles::Install(std::span<const std::uint8_t> bytes) {
    if (!m_mayWrite) {
        throw engine::FileError("A saved game that could not be read is not overwritten");
    }
    // The file stays open as it moves, so nothing can fail once it is in place.
    auto file = WriteBackup(bytes);
    MoveBackupIntoPlace();
    return file;
}

std::unique_ptr<engine::IWritableFile> StorageFiles::WriteBackup(std::span<const std::uint8_t> bytes) {
    try {
        auto file = CreateBackup();
        file->Append(bytes);
        file->Sync();
        return file;
    } catch (const engine::FileError&) {
        DropBackup();
        throw;
    }
}

void StorageFiles::DropBackup() {
    Succeeds([this] { m_files.Remove(BACKUP); });
}

// The backup is never loaded, so whatever is in its place is left over from a failure. Something that a file cannot
// replace, such as a folder, is moved out of the way rather than removed, since it is not the game's.
std::unique_ptr<engine::IWritableFile> StorageFiles::CreateBackup() {
    try {
        return m_files.Create(BACKUP);
    } catch (const engine::FileError&) {
        if (!m_files.Exists(BACKUP)) {
            throw;
        }
        m_files.Move(BACKUP, UnusedName("backup"));
        return m_files.Create(BACKUP);
    }
}

void StorageFiles::MoveBackupIntoPlace() {
    // Once the previous file has gone to its own name, it can stay there whatever happens next.
    if (m_previousSetAside && m_files.Exists(PREVIOUS)) {
        const std::string name = UnusedName(m_previousSetAside->reason);
        m_files.Move(PREVIOUS, name);
        Tell(*m_previousSetAside, name);
    }
    m_previousSetAside.reset();
    std::optional<std::string> movedTo;
    try {
        if (m_files.Exists(LIVE)) {
            const std::string name = m_liveSetAside ? UnusedName(m_liveSetAside->reason) : PREVIOUS;
            m_files.Move(LIVE, name);
            movedTo = name;
        }
        m_files.Move(BACKUP, LIVE);
    } catch (const engine::FileError& error) {
        throw MoveError(error, !movedTo || Succeeds([&] { m_files.Move(*movedTo, LIVE); }));
    }
    if (m_liveSetAside && movedTo) {
        Tell(*m_liveSetAside, *movedTo);
    }
    m_liveSetAside.reset();
}

void StorageFiles::Tell(const SetAside& file, const std::string& name) {
    if (!file.notice.empty()) {
        SaveNotices::Post(file.notice, {name});
    }
}

std::string StorageFiles::SetCopyAside() {
    const std::string name = UnusedName("kept");
    if (m_files.Exists(PREVIOUS)) {
        m_files.WriteAtomically(name + "previous", m_files.Read(PREVIOUS));
    }
    m_files.WriteAtomically(name, m_files.Read(LIVE));
    return name;
}

std::string StorageFiles::UnusedName(std::string_view reason) {
    for (int number = 1;; ++number) {
        if (std::string name = Format("{0}.{1}{2}", LIVE, reason, number); !m_files.Exists(name)) {
            return name;
        }
    }
}

} // namespace vusk::Vorlan
