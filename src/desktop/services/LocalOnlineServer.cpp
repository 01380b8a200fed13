#include "desktop/services/LocalOnlineServer.h"

#include "base/Strings.h"
#include "vorlan/core/ZVKLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace vusk::desktop {

namespace {

/// A server that went away is started again, but not more often than this.
constexpr std::chrono::seconds RESTART_INTERVAL{60};

/// The first line of a small regular file. A pipe or a device in its place gives nothing, rather than a start that
/// waits on it for ever or reads without end.
std::optional<std::string> FirstLine(const std::string& path) {
    constexpr std::size_t MOST_BYTES = 4096;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status{};
    std::string text(MOST_BYTES, '\0');
    ssize_t count = -1;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        do {
            count = ::read(descriptor, text.data(), text.size());
        } while (count < 0 && errno == EINTR);
    }
    ::close(descriptor);
    if (count <= 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(count));
    const std::string_view line = Trim(std::string_view(text).substr(0, text.find('\n')));
    return line.empty() ? std::nullopt : std::optional<std::string>(line);
}

/// Whether the program can be run, as a path or found on the PATH.
bool IsRunnable(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    for (const std::string& folder : Split(path ? path : "", ':')) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::string ServerProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / "vusk-server";
        if (::access(beside.c_str(), X_OK) == 0) {
            return beside.string();
        }
    }
    return "vusk-server";
}

} // namespace

LocalOnlineServer::LocalOnlineServer(Options options) : m_options(std::move(options)) {
    try {
        m_secrets =
            LoadOnlineSecrets(m_options.secretsPath.empty() ? DefaultOnlineSecretsPath() : m_options.secretsPath,
                              m_options.shippedSecretsPath);
        m_hasSecrets = true;
    } catch (const std::exception& error) {
        Vorlan::ZVKLog::Warning("The game plays offline: {0}", error.what());
    }
    if (m_options.serverFolder.empty()) {
        m_options.serverFolder = DefaultFolder();
    }
    if (m_hasSecrets && m_options.serverUrl.empty() && !m_options.serverFolder.empty() &&
        !FindRunning(m_options.serverFolder)) {
        StartServer();
    }
}

std::string LocalOnlineServer::DefaultFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/vusk-server";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::string(home) + "/.local/share/vusk-server";
    }
    return {};
}

std::optional<std::string> LocalOnlineServer::FindRunning(const std::string& folder) {
    const int lock = ::open((folder + "/lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) {
        return std::nullopt;
    }
    // Taking the lock means nobody holds it: the files are a dead server's.
    const bool held = ::flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lock);
    if (!held) {
        return std::nullopt;
    }
    if (auto url = FirstLine(folder + "/url")) {
        return url;
    }
    if (const auto port = FirstLine(folder + "/port")) {
        if (port->find_first_not_of("0123456789") == std::string::npos && port->size() <= 5) {
            return "http://127.0.0.1:" + *port;
        }
    }
    return std::nullopt;
}

std::string LocalOnlineServer::Address() {
    if (!m_hasSecrets) {
        return {};
    }
    if (!m_options.serverUrl.empty()) {
        return m_options.serverUrl;
    }
    if (m_options.serverFolder.empty()) {
        return {};
    }
    if (auto running = FindRunning(m_options.serverFolder)) {
        return *running;
    }
    // One that went away is started again, and found at a later attempt: nothing here waits for it.
    if (!m_started || std::chrono::steady_clock::now() - *m_started > RESTART_INTERVAL) {
        StartServer();
    }
    return {};
}

void LocalOnlineServer::StartServer() {
    m_started = std::chrono::steady_clock::now();
    const std::string program = m_options.serverProgram.empty() ? ServerProgram() : m_options.serverProgram;
    if (!IsRunnable(program)) {
        Vorlan::ZVKLog::Warning("There is no online server to start: the game plays offline");
        return;
    }
    std::vector<std::string> words{program, "--data-dir", m_options.serverFolder, "--listen", "127.0.0.1:0"};
    if (!m_options.secretsPath.empty()) {
        words.insert(words.end(), {"--secrets", m_options.secretsPath});
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::filesystem::create_directories(m_options.serverFolder);

    // Twice forked and in a session of its own, so that it outlives the game, never waits to be reaped by it, and
    // hears no signal meant for the game's terminal. Only calls that are safe after fork run in the children.
    const pid_t child = ::fork();
    if (child < 0) {
        Vorlan::ZVKLog::Warning("The online server could not be started");
        return;
    }
    if (child == 0) {
        ::setsid();
        if (::fork() != 0) {
            ::_exit(0);
        }
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            ::dup2(nothing, 0);
            ::dup2(nothing, 1);
            ::dup2(nothing, 2);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::waitpid(child, nullptr, 0);
}

} // namespace vusk::desktop
