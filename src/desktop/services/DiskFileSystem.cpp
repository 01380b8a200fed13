/*
 * Keeps files under one folder, to which Resolve joins each path. Create and OpenForAppend hand
 * out a DiskFile, which writes through a descriptor of its own and shares the m_stopped flag with
 * the file system. Once that flag is set, open files write no more, newly opened ones drop their
 * bytes, and Move and Remove do nothing, while reading goes on as before.
 */
#include "desktop/services/DiskFileSystem.h"

#include "desktop/services/FileDescriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vusk::desktop {

namespace {

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path();
}

class DiskFile final : public engine::IWritableFile {
public:
    // O_APPEND puts each write at the file's end. The caller's flags add O_TRUNC to start empty,
    // or 0 to keep what is there.
    DiskFile(const std::string& path, int flags, std::shared_ptr<const std::atomic<bool>> stopped)
        : m_file(path, O_WRONLY | O_CREAT | O_APPEND | flags), m_stopped(std::move(stopped)) {}

    /// A failed append takes back what it wrote, so that a file that filled the disk does not end in half a record.
    void Append(std::span<const std::uint8_t> bytes) override {
        const off_t start = lseek(m_file.Get(), 0, SEEK_END);
        // A write may take fewer bytes than it was given: if 60 of 100 are taken, the span shrinks
        // to the other 40 and the loop goes on. A stop seen between two writes ends the append
        // without an error.
        while (!bytes.empty() && !*m_stopped) {
            const ssize_t written = write(m_file.Get(), bytes.data(), bytes.size());
            if (written >= 0) {
                bytes = bytes.subspan(written);
            } else if (errno != EINTR) {
                // ftruncate can set errno too, so the cause of the failed write is kept and put
                // back before the throw.
                const int cause = errno;
                if (start >= 0) {
                    static_cast<void>(ftruncate(m_file.Get(), start));
                }
                errno = cause;
                ThrowFileError("write", m_file.Path());
            }
        }
        // The system takes writes to a file that was removed and keeps them nowhere.
        if (struct stat status{}; !*m_stopped && fstat(m_file.Get(), &status) == 0 && status.st_nlink == 0) {
            throw engine::FileError("Cannot write " + m_file.Path() + ": it was removed while the game ran");
        }
    }

    void Sync() override {
        if (!*m_stopped && fsync(m_file.Get()) != 0) {
            ThrowFileError("sync", m_file.Path());
        }
    }

private:
    FileDescriptor m_file;
    std::shared_ptr<const std::atomic<bool>> m_stopped;
};

// Given out once the file system is stopped, so that callers can go on writing without a check of
// their own.
class DroppedFile final : public engine::IWritableFile {
public:
    void Append(std::span<const std::uint8_t>) override {}
    void Sync() override {}
};

/// Makes a change of names survive a power cut. The change has happened either way, and some file systems cannot sync
/// a folder, so a failure is not passed on.
void SyncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

bool DiskFileSystem::Exists(const std::string& path) {
    const std::string file = Resolve(path);
    const bool exists = access(file.c_str(), F_OK) == 0;
    // Only a missing name counts as absent. Another error, such as a folder that may not be
    // searched, throws, so that a file that may be there is not taken for a missing one.
    if (!exists && errno != ENOENT) {
        ThrowFileError("look for", file);
    }
    return exists;
}

// A pipe would wait for a writer, and a device may never end, so only a regular file is read, and only so far. Opening
// does not wait for a pipe's writer.
std::vector<std::uint8_t> DiskFileSystem::Read(const std::string& path) {
    const FileDescriptor file(Resolve(path), O_RDONLY | O_NONBLOCK);
    struct stat status{};
    if (fstat(file.Get(), &status) != 0) {
        ThrowFileError("look at", file.Path());
    }
    if (!S_ISREG(status.st_mode)) {
        throw engine::UnusableFile(file.Path() + " is not a regular file");
    }
    const std::string tooLarge = file.Path() + " is larger than any file that the game writes";
    if (static_cast<std::uintmax_t>(status.st_size) > MOST_BYTES_READ) {
        throw engine::UnusableFile(tooLarge);
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 65536> block;
    // A count of 0 is the end of the file and ends the loop. A count of -1 does not, so it reaches
    // the errno check, where an interrupted read is tried again.
    while (const ssize_t count = read(file.Get(), block.data(), block.size())) {
        if (count > 0) {
            bytes.insert(bytes.end(), block.begin(), block.begin() + count);
        } else if (errno != EINTR) {
            ThrowFileError("read", file.Path());
        }
        // The size checked above may be out of date: a file that grows while it is read is stopped
        // here, at most one block past the limit.
        if (bytes.size() > MOST_BYTES_READ) {
            throw engine::UnusableFile(tooLarge);
        }
    }
    return bytes;
}

std::vector<std::string> DiskFileSystem::List(const std::string& folder) {
    std::vector<std::string> names;
    // A folder not made yet lists as empty, where directory_iterator would throw.
    if (!Exists(folder)) {
        return names;
    }
    try {
        for (const auto& entry : std::filesystem::directory_iterator(Resolve(folder))) {
            if (entry.is_regular_file()) {
                names.push_back(entry.path().filename());
            }
        }
    } catch (const std::filesystem::filesystem_error& error) {
        throw engine::FileError(error.what());
    }
    // The iterator gives names in no set order, so they are sorted to make the result repeatable.
    std::ranges::sort(names);
    return names;
}

std::unique_ptr<engine::IWritableFile> DiskFileSystem::Create(const std::string& path) {
    if (*m_stopped) {
        return std::make_unique<DroppedFile>();
    }
    // O_CREAT makes the file but not the folders above it, so these must exist before the open.
    MakeFolders(FolderOf(Resolve(path)));
    return std::make_unique<DiskFile>(Resolve(path), O_TRUNC, m_stopped);
}

std::unique_ptr<engine::IWritableFile> DiskFileSystem::OpenForAppend(const std::string& path) {
    if (*m_stopped) {
        return std::make_unique<DroppedFile>();
    }
    MakeFolders(FolderOf(Resolve(path)));
    return std::make_unique<DiskFile>(Resolve(path), 0, m_stopped);
}

void DiskFileSystem::Move(const std::string& from, const std::string& to) {
    if (*m_stopped) {
        return;
    }
    // rename replaces a file already at `to` in one step, so that name never goes missing in
    // between.
    if (std::rename(Resolve(from).c_str(), Resolve(to).c_str()) != 0) {
        ThrowFileError("move", Resolve(from));
    }
    SyncFolder(FolderOf(Resolve(to)));
}

void DiskFileSystem::Remove(const std::string& path) {
    if (*m_stopped) {
        return;
    }
    const std::string file = Resolve(path);
    // A file that is already gone is what the caller wanted, so ENOENT is no failure.
    if (unlink(file.c_str()) != 0 && errno != ENOENT) {
        ThrowFileError("remove", file);
    }
}

std::string DiskFileSystem::Resolve(const std::string& path) const {
    return std::filesystem::path(m_folder) / path;
}

} // namespace vusk::desktop
