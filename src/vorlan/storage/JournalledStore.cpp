#include "vorlan/storage/JournalledStore.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "vorlan/storage/DebugJournal.h"
#include "vorlan/storage/SaveNotices.h"
#include "vorlan/storage/journal/JournalFormat.h"
#include "vorlan/storage/journal/Replay.h"

namespace vusk::Vorlan {

JournalledStore::JournalledStore(engine::IFileSystem& files, std::string hashKey)
    : m_hashKey(std::move(hashKey)), m_files(files), m_journal(m_hashKey) {
    Load();
    Compact("During Init");
}

void JournalledStore::Load() {
    StorageFiles::Loaded loaded = m_files.Load(m_hashKey);
    m_entries.Adopt(std::move(loaded.entries));
    if (loaded.recordsInIntactLiveFile) {
        m_journal.ContinueFrom(*loaded.recordsInIntactLiveFile);
        OpenLiveFile();
    }
}

void JournalledStore::WritePending() {
    AppendPending();
    if (!m_liveFile && --m_callsUntilRetry < 0) {
        Compact();
    }
}

bool JournalledStore::Sync() {
    AppendPending();
    try {
        if (m_liveFile) {
            m_liveFile->Sync();
            return true;
        }
    } catch (const engine::FileError& error) {
        StopAppending(error);
    }
    return Compact();
}

std::future<bool> JournalledStore::SyncAside() {
    AppendPending();
    if (!m_liveFile) {
        std::promise<bool> none;
        none.set_value(false);
        return none.get_future();
    }
    // Appending goes on beside the wait; the file stays open until the wait is over, even if a compaction replaces it.
    return std::async(std::launch::async, [file = m_liveFile] {
        try {
            file->Sync();
            return true;
        } catch (const engine::FileError&) {
            return false;
        }
    });
}

void JournalledStore::AppendPending() {
    try {
        if (m_liveFile && !m_journal.Pending().empty()) {
            m_liveFile->Append(m_journal.Pending());
        }
    } catch (const engine::FileError& error) {
        StopAppending(error);
    }
    m_journal.ForgetPending();
}

bool JournalledStore::Compact() {
    return Compact("Not Init");
}

bool JournalledStore::Compact(std::string_view occasion) {
    AppendPending();
    m_callsUntilRetry = CALLS_BETWEEN_RETRIES;
    if (!m_files.MayWrite()) {
        return false;
    }

    const auto report = [&](DebugJournal::Type type, std::string_view what, const engine::FileError& error) {
        Complain(error, "The saved game could not be rewritten.", [&] {
            DebugJournal::LogCustomException(type, Format("{0}{1}{2}/{2}valuesHas exception: {3}", occasion, what,
                                                          m_entries.All().size(), error.what()));
        });
    };
    try {
        const Journal snapshot = Snapshot();
        Install(snapshot.Pending(), snapshot.CommandNumber());
    } catch (const StorageFiles::MoveError& error) {
        report(DebugJournal::Type::CompactionMovedBackupFailed, " Moving backup failed, potential total profile loss. ",
               error);
        return false;
    } catch (const engine::FileError& error) {
        report(DebugJournal::Type::CompactionFailed, " Writing to backup failed, compaction did not occur", error);
        return false;
    }
    if (std::exchange(m_isFailing, false)) {
        engine::LogInfo("The saved game is written again.");
    }
    engine::Guarded("a listener to the store's compaction", [this] { Compacted.Raise(); });
    return true;
}

std::vector<std::uint8_t> JournalledStore::Export() {
    AppendPending();
    try {
        if (m_liveFile) {
            return m_files.ReadLive();
        }
    } catch (const engine::FileError& error) {
        engine::LogInfo(error.what());
    }
    return Snapshot().Pending();
}

void JournalledStore::Import(std::span<const std::uint8_t> bytes) {
    Replay replay(bytes, m_hashKey);
    if (const ReplayReport& report = replay.report; !report.IsIntact() || !report.HasWholeState()) {
        throw ImportRefused(Format("The saved game to import is damaged: {0} after {1} of {2} bytes", report.endState,
                                   report.bytesAccepted, report.fileSize));
    }
    AppendPending();
    Install(bytes, replay.report.commandCount);
    m_entries.Adopt(std::move(replay.entries));
}

std::string JournalledStore::SetCopyAside() {
    AppendPending();
    return m_files.SetCopyAside();
}

std::vector<std::uint8_t>
JournalledStore::ExportRewritten(const std::function<bool(const KeyValue&, Journal&)>& writeOwn) {
    AppendPending();
    return Snapshot(writeOwn).Pending();
}

Journal JournalledStore::Snapshot(const std::function<bool(const KeyValue&, Journal&)>& writeOwn) const {
    Journal snapshot(m_hashKey);
    snapshot.StartFile();
    snapshot.AddCommand(Command::Single::SET, JournalFormat::COMPACTION_MARKER_KEY, {false});
    for (const auto& [key, entry] : m_entries.All()) {
        if (!writeOwn || !writeOwn(*entry, snapshot)) {
            entry->WriteWhole(snapshot);
        }
    }
    snapshot.AddCommand(Command::Single::SET, JournalFormat::COMPACTION_MARKER_KEY, {true});
    return snapshot;
}

void JournalledStore::Install(std::span<const std::uint8_t> file, int recordCount) {
    try {
        m_liveFile = m_files.Install(file);
    } catch (const StorageFiles::MoveError& error) {
        if (!error.LiveFileIsInPlace()) {
            m_liveFile.reset();
        }
        throw;
    }
    m_journal.ContinueFrom(recordCount);
}

void JournalledStore::OpenLiveFile() {
    try {
        m_liveFile = m_files.OpenLive();
    } catch (const engine::FileError& error) {
        StopAppending(error);
    }
}

void JournalledStore::StopAppending(const engine::FileError& error) {
    // Part of a record may be in the file, and a replay would never get past it.
    m_liveFile.reset();
    m_callsUntilRetry = 0;
    Complain(error, "The saved game could not be added to.", [] {});
}

void JournalledStore::Complain(const engine::FileError& error, std::string_view what,
                               const std::function<void()>& reportCrash) {
    // A full disk is the player's to mend, and tells nothing about the game. A disk that stays full or failing would
    // otherwise be told of at every retry.
    const bool isFull = dynamic_cast<const engine::DiskFull*>(&error) != nullptr;
    if (!isFull) {
        reportCrash();
    }
    if (std::exchange(m_isFailing, true)) {
        return;
    }
    engine::LogInfo(Format("{0} {1}", what, error.what()));
    SaveNotices::Post(isFull ? "SAVE_DISK_FULL" : "SAVE_DISK_FAILING");
}

} // namespace vusk::Vorlan
