/*
 * Holds a player's folder through two exclusive flock locks, one on the folder and one on a file
 * inside it. The constructor and Reclaim both go through Claim, and a FileError on the way comes
 * out as Unavailable. WasRemoved compares the folder held open with whatever is now at the path,
 * which tells a caller when Reclaim is due.
 */
#include "desktop/services/DataFolder.h"

#include "engine/device/IFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vusk::desktop {

std::string DataFolder::DefaultPath() {
    // The XDG rules say to ignore a relative path.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/vusk";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::string(home) + "/.local/share/vusk";
    }
    throw Unavailable(Unavailable::Reason::Unwritable,
                      "Vusk has nowhere to save: set XDG_DATA_HOME or HOME, or pass --data-dir.");
}

DataFolder::DataFolder(std::string path) : m_path(std::move(path)) {
    Reclaim();
}

void DataFolder::Reclaim() {
    try {
        Claim();
    } catch (const engine::FileError& error) {
        throw Unavailable(Unavailable::Reason::Unwritable,
                          "Vusk cannot save in " + m_path + " (" + error.what() + ").");
    }
}

namespace {

void Lock(const FileDescriptor& file, const std::string& folder) {
    if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, instead of waiting for
    // its holder to end.
    if (errno == EWOULDBLOCK) {
        throw DataFolder::Unavailable(DataFolder::Unavailable::Reason::Locked,
                                      "Vusk is already running with the saves in " + folder + ".");
    }
    ThrowFileError("lock", file.Path());
}

} // namespace

void DataFolder::Claim() {
    // A lock belongs to the opening of a file, so the same process would be refused a folder that it still holds.
    m_lock.reset();
    m_folder.reset();
    MakeFolders(m_path);
    if (access(m_path.c_str(), R_OK | W_OK | X_OK) != 0) {
        ThrowFileError("write to", m_path);
    }
    auto folder = std::make_unique<FileDescriptor>(m_path, O_RDONLY | O_DIRECTORY);
    Lock(*folder, m_path);
    auto lock = std::make_unique<FileDescriptor>(m_path + "/lock", O_RDWR | O_CREAT);
    Lock(*lock, m_path);
    // The members are set only once both locks are held. A throw above leaves them null, so
    // WasRemoved needs a claim that succeeded.
    m_folder = std::move(folder);
    m_lock = std::move(lock);
}

bool DataFolder::WasRemoved() const {
    struct stat held{};
    struct stat atPath{};
    if (fstat(m_folder->Get(), &held) != 0 || held.st_nlink == 0) {
        return true;
    }
    if (stat(m_path.c_str(), &atPath) != 0) {
        // Other errors, such as a denied lookup, do not prove that the folder went.
        return errno == ENOENT || errno == ENOTDIR;
    }
    // Inode numbers are unique only within one device, so both are compared.
    return atPath.st_ino != held.st_ino || atPath.st_dev != held.st_dev;
}

} // namespace vusk::desktop
