#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vusk::engine {

/// A file operation failed. The message names the operation, the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The disk has no room left. Neither the game nor its files are at fault, and it passes once the player makes room.
class DiskFull : public FileError {
public:
    using FileError::FileError;
};

/// What lies under a file's name is no file that the game could have written: a folder, a pipe, a device, or a file
/// far larger than any that it writes. Reading it would hang or never end, so it is taken as damaged.
class UnusableFile : public FileError {
public:
    using FileError::FileError;
};

/// A file that is open for adding to its end. Nothing is buffered here. Destroying it closes the file.
class IWritableFile {
public:
    virtual ~IWritableFile() = default;

    /// Hands the bytes to the operating system, where they survive a crash of the game. After a FileError any leading
    /// part of them may be in the file.
    virtual void Append(std::span<const std::uint8_t> bytes) = 0;

    /// Returns once everything appended would survive a power cut.
    virtual void Sync() = 0;
};

/// The files that the game keeps for this player. A relative path is taken from the data folder.
///
/// Every operation throws FileError when it fails.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// Where the files lie, for messages.
    virtual std::string DataFolder() const = 0;

    virtual bool Exists(const std::string& path) = 0;
    /// Throws UnusableFile for what is not a regular file of a sane size.
    virtual std::vector<std::uint8_t> Read(const std::string& path) = 0;

    /// The names of the files directly in a folder, sorted. Empty when there is no such folder.
    virtual std::vector<std::string> List(const std::string& folder) = 0;

    /// Makes an empty file, in place of any that is there, and the folders above it.
    virtual std::unique_ptr<IWritableFile> Create(const std::string& path) = 0;

    /// Like Create, but keeps what the file holds.
    virtual std::unique_ptr<IWritableFile> OpenForAppend(const std::string& path) = 0;

    /// Replaces `to` in one step: a crash leaves either the old file or the new one.
    virtual void Move(const std::string& from, const std::string& to) = 0;

    /// Does nothing when there is no such file.
    virtual void Remove(const std::string& path) = 0;

    /// Writes a whole file so that a failure or a crash leaves its old content intact, and no draft beside it.
    void WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
        const std::string draft = path + ".new";
        try {
            {
                const auto file = Create(draft);
                file->Append(bytes);
                file->Sync();
            }
            Move(draft, path);
        } catch (const FileError&) {
            try {
                Remove(draft);
            } catch (const FileError&) {
                // The failure that counts is the first.
            }
            throw;
        }
    }
};

} // namespace vusk::engine
