#include "vorlan/storage/StorageFiles.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "vorlan/storage/DebugJournal.h"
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

StorageFiles::Loaded StorageFiles::Load(std::string_view hashKey) {
    std::optional<Replay> live = TryReplay(LIVE, hashKey);
    if (live) {
        DebugJournal::FinishedLoadingJournal(live->report);
    }
    if (live && live->report.HasWholeState()) {
        const ReplayReport& report = live->report;
        return {std::move(live->entries), report.IsIntact() ? std::optional(report.commandCount) : std::nullopt};
    }

    m_liveIsDamaged = !live || live->report.endState != JournalReadEndState::FileNotFound;
    std::optional<Replay> previous = TryReplay(PREVIOUS, hashKey);
    const bool hasPrevious = previous && previous->report.endState != JournalReadEndState::FileNotFound;
    if (hasPrevious && !m_liveIsDamaged) {
        DebugJournal::LogJournalLoadedFromPrevious();
        DebugJournal::FinishedLoadingJournal(previous->report);
        return {std::move(previous->entries)};
    }
    if (hasPrevious && previous->report.HasWholeState()) {
        engine::LogWarning("The saved game is damaged. Starting from the one before it.");
        return {std::move(previous->entries)};
    }

    m_mayWrite = live && previous;
    if (!m_mayWrite) {
        engine::LogError(Format("The saved game in {0} cannot be read. So as not to overwrite it, nothing will be "
                                "saved until the next start.",
                                m_files.DataFolder()));
    }
    return {live ? std::move(live->entries) : KeyValueStorageCollection()};
}

std::optional<Replay> StorageFiles::TryReplay(const char* path, std::string_view hashKey) {
    for (int attempt = 0; attempt < READ_ATTEMPTS; ++attempt) {
        try {
            return m_files.Exists(path) ? Replay(m_files.Read(path), hashKey) : Replay();
        } catch (const engine::FileError& error) {
            engine::LogWarning(error.what());
        }
    }
    return std::nullopt;
}

std::unique_ptr<engine::IWritableFile> StorageFiles::Install(std::span<const std::uint8_t> bytes) {
    if (!m_mayWrite) {
        throw engine::FileError("A saved game that could not be read is not overwritten");
    }
    // The file stays open as it moves, so nothing can fail once it is in place.
    auto file = WriteBackup(bytes);
    MoveBackupIntoPlace();
    m_liveIsDamaged = false;
    return file;
}

std::unique_ptr<engine::IWritableFile> StorageFiles::WriteBackup(std::span<const std::uint8_t> bytes) {
    try {
        auto file = m_files.Create(BACKUP);
        file->Append(bytes);
        file->Sync();
        return file;
    } catch (const engine::FileError&) {
        Succeeds([this] { m_files.Remove(BACKUP); });
        throw;
    }
}

void StorageFiles::MoveBackupIntoPlace() {
    std::optional<std::string> movedTo;
    try {
        if (m_files.Exists(LIVE)) {
            const std::string name = m_liveIsDamaged ? UnusedName("damaged") : PREVIOUS;
            m_files.Move(LIVE, name);
            movedTo = name;
        }
        m_files.Move(BACKUP, LIVE);
    } catch (const engine::FileError& error) {
        throw MoveError(error, !movedTo || Succeeds([&] { m_files.Move(*movedTo, LIVE); }));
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
