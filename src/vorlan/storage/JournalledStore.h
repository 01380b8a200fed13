#pragma once

#include "base/Event.h"
#include "vorlan/storage/KeyValueStorageCollection.h"
#include "vorlan/storage/StorageFiles.h"
#include "vorlan/storage/journal/Journal.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace vusk::Vorlan {

/// Bytes that were offered to the store are not a whole, undamaged export.
class ImportRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Entries in memory, kept in step with a journal file. See docs/journal-format.md.
///
/// Memory is the truth. When a file operation fails the store reports it, carries on, and writes the whole state
/// afresh once it can; only Import throws.
class JournalledStore {
public:
    /// Runs the steps of a compaction aside, one after another, away from the caller. The store's own runs them on a
    /// thread of their own; a test may run each when it likes.
    using Worker = std::function<void(std::vector<std::function<void()>> steps)>;

    /// Loads the best file there is, and compacts it. `files` must outlive the store.
    JournalledStore(engine::IFileSystem& files, std::string hashKey, Worker worker = {});
    /// Waits for a compaction aside, if one is under way, and leaves every change written and synced.
    ~JournalledStore();

    KeyValueStorageCollection& Entries() { return m_entries; }

    /// Hands the records made since the last call to the operating system, in one write. Meant for every frame: it
    /// costs nothing when there are none, and while the disk is failing it tries only now and then. While a compaction
    /// aside puts its new file in place, it leaves them for the next call rather than wait.
    void WritePending();

    /// Returns whether every change so far would now survive a power cut.
    bool Sync();

    /// Hands the records made so far to the operating system, and the wait for the disk to another thread: the answer
    /// is true once they would survive a power cut. False when that failed, or when only a compaction could save them:
    /// then Sync does all it can, on this thread.
    std::future<bool> SyncAside();

    /// Rewrites the file as one record for each entry, and returns whether that worked.
    bool Compact();

    /// Compacts with the writing, the syncing and the moves of the new file on another thread. Meanwhile each change
    /// goes to the old file as ever, and is kept for the new one, which takes it before it takes the old one's place;
    /// so a kill or a power cut at any moment finds all that was written or synced. The WritePending that finds the
    /// new file in place raises Compacted, or the next one if it is the first since this call; a failure is reported
    /// there as Compact reports it. Does nothing while a compaction is under way, and compacts on this thread when the
    /// live file is not in use or one is to be set aside.
    void CompactAside();
    bool IsCompacting() const { return m_aside != nullptr; }
    /// Waits for a compaction aside to end, synced, and raises Compacted if it worked.
    void FinishCompaction();

    /// A journal file that holds the present state.
    std::vector<std::uint8_t> Export();
    /// The same state as one record for each entry, but with `writeOwn` asked first for each entry: when it has
    /// written the entry in a form of its own it answers true. The live file is left alone.
    std::vector<std::uint8_t> ExportRewritten(const std::function<bool(const KeyValue&, Journal&)>& writeOwn);

    /// Replaces the file and the entries. Throws ImportRefused or engine::FileError, and then changes nothing.
    void Import(std::span<const std::uint8_t> bytes);

    /// See StorageFiles::SetCopyAside.
    std::string SetCopyAside();

    /// Raised after every successful compaction. Listeners may export; their exceptions are logged.
    Event<> Compacted;

private:
    static constexpr int CALLS_BETWEEN_RETRIES = 300;

    /// What a compaction aside shares between the threads.
    struct Aside;

    void Load();
    bool Compact(std::string_view occasion);
    /// Also tells a compaction aside that what was appended must be synced in the new file before it takes the old
    /// one's place, when `toBeSynced`. Unless `mayWait`, appends nothing while the compaction's thread is putting the
    /// new file in place, and answers false.
    bool AppendPending(bool toBeSynced = false, bool mayWait = true);
    void WriteToLiveFile();
    /// Takes the new file once a compaction aside has ended.
    void TakeUpCompaction();
    /// Waits for a compaction aside, if there is one, and takes it up.
    void AwaitCompaction();
    void RaiseCompacted();
    void ReportCompactionFailure(std::string_view occasion, const engine::FileError& error);
    Journal Snapshot(const std::function<bool(const KeyValue&, Journal&)>& writeOwn = {}) const;
    void Install(std::span<const std::uint8_t> file, int recordCount);
    void OpenLiveFile();
    void StopAppending(const engine::FileError& error);
    /// Tells the player of the first failure since the last good write, and sends the crash report unless the disk is
    /// full.
    void Complain(const engine::FileError& error, std::string_view what, const std::function<void()>& reportCrash);

    std::string m_hashKey;
    StorageFiles m_files;
    Journal m_journal;
    KeyValueStorageCollection m_entries{&m_journal};

    /// Null when the live file does not hold every record so far, so that only a compaction can save.
    /// Shared with a sync that waits aside, which may outlast it.
    std::shared_ptr<engine::IWritableFile> m_liveFile;
    int m_callsUntilRetry = 0;
    bool m_isFailing = false;

    Worker m_worker;
    /// The thread of the store's own worker.
    std::thread m_thread;
    /// Set while a compaction aside is under way.
    std::shared_ptr<Aside> m_aside;
    bool m_compactedToTell = false;
    /// Until the next WritePending after a compaction aside has begun.
    bool m_isAsideStartingThisFrame = false;
};

} // namespace vusk::Vorlan
