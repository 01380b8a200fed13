#include "server/ServerFolder.h"

#include "base/Signing.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vusk::server {
namespace {

std::optional<std::string> ReadLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line) || line.empty()) {
        return std::nullopt;
    }
    return line;
}

} // namespace

void WritePrivateFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = descriptor >= 0 && ::fchmod(descriptor, 0600) == 0 &&
                   ::write(descriptor, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        written = ::close(descriptor) == 0 && written;
    }
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("The file " + path + " could not be written.");
    }
}

std::string ServerFolder::DefaultPath() {
    // The XDG rules say to ignore a relative path.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/vusk-server";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::string(home) + "/.local/share/vusk-server";
    }
    return {};
}

std::optional<ServerFolder> ServerFolder::Claim(const std::string& path) {
    if (path.empty()) {
        throw std::runtime_error("The server has no folder: give --data-dir, or set XDG_DATA_HOME or HOME.");
    }
    std::error_code error;
    const bool made = std::filesystem::create_directories(path, error);
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        throw std::runtime_error("The server's folder " + path + " cannot be made.");
    }
    // A folder that was there already may be shared, such as /tmp, and keeps its mode; the files that the server
    // writes are its owner's alone in any case.
    if (made) {
        ::chmod(path.c_str(), 0700);
    }
    const std::string lockPath = path + "/" + LOCK_FILE;
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        throw std::runtime_error("The lock " + lockPath + " cannot be opened.");
    }
    // Whoever looks for a running server takes the lock for a moment to see whether it is held, so a lock that is
    // taken is tried again for a little while before it counts as another server's.
    bool claimed = false;
    for (int attempt = 0; attempt < 20 && !claimed; ++attempt) {
        claimed = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        if (!claimed) {
            ::usleep(10000);
        }
    }
    if (!claimed) {
        ::close(lock);
        return std::nullopt;
    }
    // A killed server leaves its address behind; nobody must take it for this one's.
    ::unlink((path + "/" + PORT_FILE).c_str());
    ::unlink((path + "/" + URL_FILE).c_str());
    return ServerFolder(path, lock);
}

ServerFolder::ServerFolder(std::string path, int lock) : m_path(std::move(path)), m_lock(lock) {}

ServerFolder::ServerFolder(ServerFolder&& other) noexcept : m_path(std::move(other.m_path)), m_lock(other.m_lock) {
    other.m_lock = -1;
}

ServerFolder::~ServerFolder() {
    if (m_lock < 0) {
        return;
    }
    ::unlink((m_path + "/" + PORT_FILE).c_str());
    ::unlink((m_path + "/" + URL_FILE).c_str());
    ::close(m_lock);
}

std::string ServerFolder::WriteAdminToken() {
    const std::string token = NewNonce();
    WritePrivateFile(m_path + "/" + TOKEN_FILE, token + "\n");
    return token;
}

void ServerFolder::Publish(int port, const std::string& url) {
    WritePrivateFile(m_path + "/" + URL_FILE, url + "\n");
    WritePrivateFile(m_path + "/" + PORT_FILE, std::to_string(port) + "\n");
}

std::optional<ServerFolder::Running> ServerFolder::FindRunning(const std::string& path) {
    // A lock that can be taken means that nobody serves here, whatever files a killed server left behind.
    const int lock = ::open((path + "/" + LOCK_FILE).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) {
        return std::nullopt;
    }
    const bool held = ::flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lock);
    if (!held) {
        return std::nullopt;
    }
    const std::optional<std::string> url = ReadLine(path + "/" + URL_FILE);
    const std::optional<std::string> token = ReadLine(path + "/" + TOKEN_FILE);
    if (!url || !token) {
        return std::nullopt;
    }
    return Running{*url, *token};
}

} // namespace vusk::server
