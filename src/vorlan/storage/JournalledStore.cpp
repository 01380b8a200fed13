#include "vorlan/storage/JournalledStore.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "vorlan/storage/DebugJournal.h"
#include "vorlan/storage/SaveNotices.h"
#include "vorlan/storage/journal/JournalFormat.h"
#include "vorlan/storage/journal/Replay.h"

namespace vusk::Vorlan {

struct JournalledStore::Aside {
    /// The new file's compacted part, for the first step.
    Bytes snapshot;
    /// The new file, the worker's until it has ended.
    std::unique_ptr<engine::IWritableFile> file;

    std::mutex lock;
    std::condition_variable ended;
    // Under the lock:
    /// The records made since the snapshot, numbered for the new file, that it does not hold yet.
    Bytes catchUp;
    /// Whether the records handed over so far must be synced in the new file before it takes the old one's place.
    bool mustSync = false;
    bool hasEnded = false;
    /// Set when the new file is not to be used. The old one is then in place.
    std::exception_ptr failure;

    void End(std::exception_ptr error) {
        file.reset();
        {
            const std::lock_guard guard(lock);
            failure = std::move(error);
            hasEnded = true;
        }
        ended.notify_all();
    }
};

namespace {

void AppendAndSync(engine::IWritableFile& file, const Bytes& bytes, bool sync) {
    if (!bytes.empty()) {
        file.Append(bytes);
    }
    if (sync) {
        file.Sync();
    }
}

} // namespace

JournalledStore::JournalledStore(engine::IFileSystem& files, std::string hashKey, Worker worker)
    : m_hashKey(std::move(hashKey)), m_files(files), m_journal(m_hashKey), m_worker(std::move(worker)) {
    if (!m_worker) {
        m_worker = [this](std::vector<std::function<void()>> steps) {
            m_thread = std::thread([steps = std::move(steps)] {
                for (const auto& step : steps) {
                    step();
                }
            });
        };
    }
    Load();
    Compact("During Init");
}

// Closing syncs what has been written whether or not a compaction aside is still under way: one that ended in the
// frame before would otherwise leave the records written since to the system alone.
JournalledStore::~JournalledStore() {
    AwaitCompaction();
    AppendPending();
    try {
        if (m_liveFile) {
            m_liveFile->Sync();
        }
    } catch (const engine::FileError& error) {
        engine::LogInfo(error.what());
    }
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
    // While the compaction's thread puts the new file in place, which waits for the disk, the frame's records stay in
    // memory for a later frame's end rather than hold this frame up.
    if (!AppendPending(false, false)) {
        return;
    }
    if (!m_liveFile && !m_aside && --m_callsUntilRetry < 0) {
        Compact();
    }
    // The listeners export, which waits for the disk: not in the frame that began the compaction, which has waited
    // for whatever asked for it.
    if (!std::exchange(m_isAsideStartingThisFrame, false)) {
        RaiseCompacted();
    }
}

bool JournalledStore::Sync() {
    AppendPending(true);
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
    AppendPending(true);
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

bool JournalledStore::AppendPending(bool toBeSynced, bool mayWait) {
    if (m_aside) {
        std::unique_lock lock(m_aside->lock, std::defer_lock);
        if (mayWait) {
            lock.lock();
        } else if (!lock.try_lock()) {
            return false;
        }
        if (!m_aside->hasEnded) {
            // Into the old file and handed over for the new one in one step, so that the new file cannot take the
            // old one's place with these records in the old one only.
            WriteToLiveFile();
            const Bytes copies = m_journal.TakeCopies();
            m_aside->catchUp.insert(m_aside->catchUp.end(), copies.begin(), copies.end());
            m_aside->mustSync = m_aside->mustSync || toBeSynced;
            m_journal.ForgetPending();
            return true;
        }
        lock.unlock();
        TakeUpCompaction();
    }
    WriteToLiveFile();
    m_journal.ForgetPending();
    return true;
}

void JournalledStore::WriteToLiveFile() {
    try {
        if (m_liveFile && !m_journal.Pending().empty()) {
            m_liveFile->Append(m_journal.Pending());
        }
    } catch (const engine::FileError& error) {
        StopAppending(error);
    }
}

bool JournalledStore::Compact() {
    return Compact("Not Init");
}

bool JournalledStore::Compact(std::string_view occasion) {
    FinishCompaction();
    AppendPending();
    m_callsUntilRetry = CALLS_BETWEEN_RETRIES;
    if (!m_files.MayWrite()) {
        return false;
    }
    try {
        const Journal snapshot = Snapshot();
        Install(snapshot.Pending(), snapshot.CommandNumber());
    } catch (const engine::FileError& error) {
        ReportCompactionFailure(occasion, error);
        return false;
    }
    if (std::exchange(m_isFailing, false)) {
        engine::LogInfo("The saved game is written again.");
    }
    m_compactedToTell = true;
    RaiseCompacted();
    return true;
}

void JournalledStore::CompactAside() {
    if (m_aside) {
        return;
    }
    AppendPending();
    // Setting a file aside tells the player, which is for this thread; and with no live file in use, the game waits
    // for the disk anyway.
    if (!m_liveFile || !m_files.MayWrite() || m_files.IsSettingAside()) {
        Compact();
        return;
    }
    m_callsUntilRetry = CALLS_BETWEEN_RETRIES;
    const Journal snapshot = Snapshot();
    const auto aside = std::make_shared<Aside>();
    aside->snapshot = snapshot.Pending();
    m_journal.StartCopying(snapshot.CommandNumber());
    m_aside = aside;
    m_isAsideStartingThisFrame = true;

    StorageFiles& files = m_files;
    const auto write = [aside, &files] {
        try {
            aside->file = files.WriteBackup(aside->snapshot);
        } catch (const engine::FileError&) {
            aside->End(std::current_exception());
        }
        aside->snapshot = {};
    };
    // What came meanwhile goes in with the game's appends going on, so that little is left for the last step, which
    // holds them up.
    const auto catchUp = [aside, &files] {
        if (!aside->file) {
            return;
        }
        Bytes records;
        bool sync = false;
        {
            const std::lock_guard guard(aside->lock);
            records = std::exchange(aside->catchUp, {});
            sync = std::exchange(aside->mustSync, false);
        }
        try {
            AppendAndSync(*aside->file, records, sync);
        } catch (const engine::FileError&) {
            files.DropBackup();
            aside->End(std::current_exception());
        }
    };
    const auto putInPlace = [aside, &files] {
        if (!aside->file) {
            return;
        }
        try {
            {
                const std::lock_guard guard(aside->lock);
                AppendAndSync(*aside->file, std::exchange(aside->catchUp, {}), std::exchange(aside->mustSync, false));
                files.MoveBackupIntoPlace();
                aside->hasEnded = true;
            }
            aside->ended.notify_all();
        } catch (const StorageFiles::MoveError&) {
            aside->End(std::current_exception());
        } catch (const engine::FileError&) {
            files.DropBackup();
            aside->End(std::current_exception());
        }
    };
    m_worker({write, catchUp, putInPlace});
}

void JournalledStore::FinishCompaction() {
    AwaitCompaction();
    RaiseCompacted();
}

void JournalledStore::AwaitCompaction() {
    if (!m_aside) {
        return;
    }
    {
        std::unique_lock lock(m_aside->lock);
        m_aside->mustSync = true;
        m_aside->ended.wait(lock, [&] { return m_aside->hasEnded; });
    }
    TakeUpCompaction();
}

void JournalledStore::TakeUpCompaction() {
    const std::shared_ptr<Aside> aside = std::exchange(m_aside, nullptr);
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (!aside->failure) {
        m_liveFile = std::move(aside->file);
        // The records that were made since the last append, numbered for the new file.
        m_journal.AdoptCopies();
        if (std::exchange(m_isFailing, false)) {
            engine::LogInfo("The saved game is written again.");
        }
        m_compactedToTell = true;
        return;
    }
    m_journal.StopCopying();
    try {
        std::rethrow_exception(aside->failure);
    } catch (const StorageFiles::MoveError& error) {
        if (!error.LiveFileIsInPlace()) {
            m_liveFile.reset();
        }
        ReportCompactionFailure("Not Init", error);
    } catch (const engine::FileError& error) {
        ReportCompactionFailure("Not Init", error);
    }
}

void JournalledStore::RaiseCompacted() {
    if (std::exchange(m_compactedToTell, false)) {
        engine::Guarded("a listener to the store's compaction", [this] { Compacted.Raise(); });
    }
}

void JournalledStore::ReportCompactionFailure(std::string_view occasion, const engine::FileError& error) {
    const bool isMove = dynamic_cast<const StorageFiles::MoveError*>(&error) != nullptr;
    const DebugJournal::Type type =
        isMove ? DebugJournal::Type::CompactionMovedBackupFailed : DebugJournal::Type::CompactionFailed;
    const std::string_view what = isMove ? " Moving backup failed, potential total profile loss. "
                                         : " Writing to backup failed, compaction did not occur";
    Complain(error, "The saved game could not be rewritten.", [&] {
        DebugJournal::LogCustomException(type, Format("{0}{1}{2}/{2}valuesHas exception: {3}", occasion, what,
                                                      m_entries.All().size(), error.what()));
    });
}

std::vector<std::uint8_t> JournalledStore::Export() {
    AppendPending();
    try {
        // While a compaction aside moves the files, the live one is not to be read by its name.
        if (m_liveFile && !m_aside) {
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
    FinishCompaction();
    AppendPending();
    Install(bytes, replay.report.commandCount);
    m_entries.Adopt(std::move(replay.entries));
}

std::string JournalledStore::SetCopyAside() {
    FinishCompaction();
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
