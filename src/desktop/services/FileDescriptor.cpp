/*
 * Wraps the system's open, close and mkdir, and turns a failed open or mkdir into an
 * engine::FileError that names the path and the reason.
 */
#include "desktop/services/FileDescriptor.h"

#include "engine/device/IFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vusk::desktop {

void ThrowFileError(std::string_view operation, const std::string& path) {
    // Copied first, since building the message may allocate and so overwrite errno.
    const int cause = errno;
    const std::string message = "Cannot " + std::string(operation) + " " + path + ": " + std::strerror(cause);
    if (cause == ENOSPC || cause == EDQUOT) {
        throw engine::DiskFull(message);
    }
    throw engine::FileError(message);
}

void MakeFolders(const std::string& path) {
    for (std::size_t end = 0; end != std::string::npos;) {
        // Searching from end + 1 passes over a leading slash: "/a/b" makes "/a", then "/a/b".
        end = path.find('/', end + 1);
        const std::string folder = path.substr(0, end);
        if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            ThrowFileError("make the folder", folder);
        }
    }
}

FileDescriptor::FileDescriptor(std::string path, int flags)
    : m_path(std::move(path)), m_descriptor(open(m_path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    // A throw here means that the destructor never runs, so close is not given -1.
    if (m_descriptor < 0) {
        ThrowFileError("open", m_path);
    }
}

FileDescriptor::~FileDescriptor() {
    close(m_descriptor);
}

} // namespace vusk::desktop
