#include "programs/sim/LocalServer.h"

#include "base/Format.h"
#include "desktop/services/LocalOnlineServer.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace vusk::sim {

namespace {

/// A server that has not said where it listens by then will not.
constexpr std::chrono::seconds START_PATIENCE{20};
/// Moves below this are left for the next, so that the server is not asked every frame.
constexpr std::int64_t SMALLEST_MOVE_SECONDS = 60;
constexpr std::int64_t WEEK_SECONDS = 7 * 86400;

pid_t Spawn(const std::vector<std::string>& words, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string ServerBesideThisProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vusk-server").string();
}

} // namespace

LocalServer::LocalServer(const std::string& folder, const std::string& secretsPath, std::int64_t weekStartsLike)
    : m_program(ServerBesideThisProgram()), m_dataDir(folder + "/server"), m_logFile(folder + "/server.log") {
    std::filesystem::create_directories(m_dataDir);
    m_pid = Spawn(
        {m_program, "--data-dir", m_dataDir, "--secrets", secretsPath, "--listen", "127.0.0.1:0", "--idle-exit", "0"},
        m_logFile);
    if (m_pid < 0) {
        throw std::runtime_error("cannot start " + m_program);
    }
    const auto deadline = std::chrono::steady_clock::now() + START_PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto url = desktop::LocalOnlineServer::FindRunning(m_dataDir)) {
            m_url = *url;
            const std::int64_t now =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            const std::int64_t ahead = ((weekStartsLike - now) % WEEK_SECONDS + WEEK_SECONDS) % WEEK_SECONDS;
            if (ahead > 0 && !Command({"clock", Format("+{0}s", ahead)})) {
                throw std::runtime_error("the server's clock could not be set; its log is " + m_logFile);
            }
            return;
        }
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the server did not start; its log is " + m_logFile);
}

LocalServer::~LocalServer() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void LocalServer::Follow(double gameSeconds) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    const auto due = static_cast<std::int64_t>(gameSeconds - wall) - m_moved;
    if (due >= SMALLEST_MOVE_SECONDS && Command({"clock", Format("+{0}s", due)})) {
        m_moved += due;
    }
}

bool LocalServer::Command(const std::vector<std::string>& words) const {
    std::vector<std::string> argv = {m_program, "--data-dir", m_dataDir};
    argv.insert(argv.end(), words.begin(), words.end());
    const pid_t pid = Spawn(argv, m_logFile);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace vusk::sim
