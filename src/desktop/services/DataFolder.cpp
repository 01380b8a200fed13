#include "desktop/services/DataFolder.h"

#include "engine/device/IFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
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
    try {
        Claim();
    } catch (const engine::FileError& error) {
        throw Unavailable(Unavailable::Reason::Unwritable,
                          "Vusk cannot save in " + m_path + " (" + error.what() + ").");
    }
}

void DataFolder::Claim() {
    MakeFolders(m_path);
    if (access(m_path.c_str(), R_OK | W_OK | X_OK) != 0) {
        ThrowFileError("write to", m_path);
    }
    m_lock = std::make_unique<FileDescriptor>(m_path + "/lock", O_RDWR | O_CREAT);
    if (flock(m_lock->Get(), LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    if (errno == EWOULDBLOCK) {
        throw Unavailable(Unavailable::Reason::Locked, "Vusk is already running with the saves in " + m_path + ".");
    }
    ThrowFileError("lock", m_lock->Path());
}

} // namespace vusk::desktop
