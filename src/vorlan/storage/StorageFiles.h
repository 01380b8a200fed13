#pragma once

#include "engine/device/IFileSystem.h"
#include "vorlan/storage/KeyValueStorageCollection.h"

#include <optional>

namespace vusk::Vorlan {

struct Replay;

/// The store's live file and its siblings: which one to start from, and how to replace the live one so that no
/// failure or crash leaves the player without a good file.
class StorageFiles {
public:
    static constexpr const char* LIVE = "Shared.storage";
    /// The next live file, while it is being written.
    static constexpr const char* BACKUP = "Shared.storagebackup";
    /// The live file as it was before it was last replaced.
    static constexpr const char* PREVIOUS = "Shared.storageprevious";

    /// The new file was written but could not be put in its place.
    class MoveError : public engine::FileError {
    public:
        MoveError(const engine::FileError& cause, bool liveFileIsInPlace)
            : FileError(cause), m_liveFileIsInPlace(liveFileIsInPlace) {}
        bool LiveFileIsInPlace() const { return m_liveFileIsInPlace; }

    private:
        bool m_liveFileIsInPlace;
    };

    struct Loaded {
        KeyValueStorageCollection entries;
        /// Set when the entries are exactly the live file, so that it can be added to.
        std::optional<int> recordsInIntactLiveFile;
    };

    explicit StorageFiles(engine::IFileSystem& files) : m_files(files) {}

    /// Replays the live file, or the previous one if that is better. Changes no file and never throws: a file that is
    /// damaged or cannot be read is set aside by the first Install, under a name that is never written again, and
    /// only then is the player told (SaveNotices) what became of their game.
    Loaded Load(std::string_view hashKey);

    /// False after a Load that found no whole state, and could not read a file that may hold one.
    bool MayWrite() const { return m_mayWrite; }

    /// Makes `bytes` the live file, and returns that open for appending. Throws MoveError or engine::FileError.
    std::unique_ptr<engine::IWritableFile> Install(std::span<const std::uint8_t> bytes);

    // Install in two halves, for a caller that adds to the new file in between, and may do so on another thread
    // unless IsSettingAside.

    /// Writes and syncs the next live file, and returns it open for appending. On a failure it leaves no such file
    /// behind, and throws engine::FileError.
    std::unique_ptr<engine::IWritableFile> WriteBackup(std::span<const std::uint8_t> bytes);
    /// Puts the file that WriteBackup wrote in the live one's place. Throws MoveError or engine::FileError.
    void MoveBackupIntoPlace();
    /// Removes the file that WriteBackup wrote, when it is not to be used.
    void DropBackup();
    /// Whether the next Install sets a file aside, and tells the player of it.
    bool IsSettingAside() const { return m_liveSetAside || m_previousSetAside; }

    std::unique_ptr<engine::IWritableFile> OpenLive() { return m_files.OpenForAppend(LIVE); }
    std::vector<std::uint8_t> ReadLive() { return m_files.Read(LIVE); }

    /// Copies the live and the previous file to names that are never written again, for a rescue by hand. Returns the
    /// name of the live file's copy. Throws engine::FileError.
    std::string SetCopyAside();

private:
    struct Examined;

    /// A file that must not be written over.
    struct SetAside {
        /// For its new name.
        std::string reason;
        /// What the player is told once it has gone, with that name; nothing if empty.
        std::string notice;
    };

    Examined Examine(const char* path, std::string_view hashKey);
    static void Tell(const SetAside& file, const std::string& name);
    std::unique_ptr<engine::IWritableFile> CreateBackup();
    std::string UnusedName(std::string_view reason);

    engine::IFileSystem& m_files;
    std::optional<SetAside> m_liveSetAside;
    std::optional<SetAside> m_previousSetAside;
    bool m_mayWrite = true;
};

} // namespace vusk::Vorlan
