#pragma once

#include "vorlan/storage/KeyValueStorageCollection.h"
#include "vorlan/storage/journal/JournalReader.h"

namespace vusk::Vorlan {

/// How far the replay of a journal file got.
struct ReplayReport {
    /// Whether the entries are a state that the store really was in. A file that breaks off inside its compacted part
    /// holds only some of them.
    bool HasWholeState() const {
        return sawTotalCompactedData || (!containsFinishedCompacting && commandCount > 0 && IsIntact());
    }

    /// Whether the file ends with its last good record, so that more can be added to it.
    bool IsIntact() const { return endState == JournalReadEndState::Success && bytesAccepted == fileSize; }

    /// Whether something was lost to damage rather than to a write that a crash cut short, which leaves no more than
    /// the start of a record after the last good one.
    bool IsDamaged() const { return endState != JournalReadEndState::FileNotFound && !IsIntact() && !endsInCutRecord; }

    JournalReadEndState endState = JournalReadEndState::FileNotFound;
    /// What was thrown, if that ended the replay.
    std::string error;
    std::string lastReadKey;
    int commandCount = 0;
    int noHandlerCount = 0;
    std::size_t fileSize = 0;
    std::size_t bytesAccepted = 0;
    /// Whether what follows the last good record is only the start of another, as a crash while writing leaves it.
    bool endsInCutRecord = false;
    /// Whether either compaction marker was seen, and whether the last one seen was the closing one.
    bool containsFinishedCompacting = false;
    bool sawTotalCompactedData = false;
};

/// The entries that a journal file describes. They are bound to no journal and no store.
struct Replay {
    /// That of a file that does not exist.
    Replay() = default;

    /// Never throws: the first bad record ends the replay, and what came before it stays.
    Replay(std::span<const std::uint8_t> file, std::string_view hashKey);

    KeyValueStorageCollection entries;
    ReplayReport report;

private:
    void Execute(const Command& command);
};

} // namespace vusk::Vorlan
