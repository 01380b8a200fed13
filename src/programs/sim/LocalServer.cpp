#include "programs/sim/LocalServer.h"

#include "base/Format.h"
#include "base/Json.h"
#include "desktop/services/LocalOnlineServer.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vusk::sim {

namespace {

/// A server that has not said where it listens by then will not.
constexpr std::chrono::seconds START_PATIENCE{20};
/// A server whose command failed and that has not ended by then still runs.
constexpr std::chrono::seconds END_PATIENCE{2};
/// The lines of the server's log that an error quotes: the run's folder, and the log with it, is gone by the time the
/// error is read.
constexpr std::size_t LOG_TAIL_LINES = 3;
/// Moves below this are left for the next, so that the server is not asked every frame. The server's clock so runs
/// up to a minute behind the game's, by the same seconds in every run.
constexpr std::int64_t SMALLEST_MOVE_SECONDS = 60;

/// Starts `words`, its output into `outputFile` and its errors into `errorFile`. The server ends with the thread that
/// started it, so that a run killed from outside leaves no server behind: runs start their servers on their main
/// thread.
pid_t Spawn(const std::vector<std::string>& words, const std::string& outputFile, const std::string& errorFile) {
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    // Only what may be called between a fork and an exec.
    const auto onto = [](const char* path, int flags, int descriptor) {
        const int opened = ::open(path, flags | O_CLOEXEC, 0600);
        if (opened == descriptor) {
            return ::fcntl(opened, F_SETFD, 0) == 0;
        }
        return opened >= 0 && ::dup2(opened, descriptor) == descriptor;
    };
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent || !onto("/dev/null", O_RDONLY, 0) ||
        !onto(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 1) ||
        !onto(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 2)) {
        ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

std::string ServerBesideThisProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vusk-server").string();
}

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

LocalServer::LocalServer(const std::string& folder, const std::string& secretsPath, std::int64_t startsAt)
    : m_program(ServerBesideThisProgram()),
      m_dataDir(folder + "/server"),
      m_logFile(folder + "/server.log"),
      m_outputFile(folder + "/command.out") {
    std::filesystem::create_directories(m_dataDir);
    m_pid = Spawn(
        {m_program, "--data-dir", m_dataDir, "--secrets", secretsPath, "--listen", "127.0.0.1:0", "--idle-exit", "0"},
        m_logFile, m_logFile);
    if (m_pid < 0) {
        throw std::runtime_error("cannot start " + m_program);
    }
    try {
        Begin(startsAt);
    } catch (...) {
        // Without its object nothing else would end the server.
        Stop();
        throw;
    }
}

LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Begin(std::int64_t startsAt) {
    const auto deadline = std::chrono::steady_clock::now() + START_PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto url = desktop::LocalOnlineServer::FindRunning(m_dataDir)) {
            m_url = *url;
            // The tournaments begin with the first move, so the first one already reaches the run's moment, near
            // enough that the few seconds of the commands between stay within one of the calendar's periods. The
            // clock then stands, and the last move takes it to that moment exactly.
            MoveClock(startsAt - SystemSeconds());
            const std::optional<std::string> stood = Command({"clock", "stand"});
            const std::optional<std::int64_t> at = stood ? JSON::Deserialise(*stood)["utc"].AsInt64() : std::nullopt;
            if (!at) {
                throw std::runtime_error("the server's clock did not stand" + LogTail());
            }
            if (*at != startsAt) {
                MoveClock(startsAt - *at);
            }
            return;
        }
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the server did not start" + LogTail());
}

void LocalServer::Stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

void LocalServer::Follow(double gameSeconds) {
    const std::int64_t due = static_cast<std::int64_t>(gameSeconds) - m_moved;
    if (due >= SMALLEST_MOVE_SECONDS) {
        MoveClock(due);
        m_moved += due;
    }
}

void LocalServer::MoveClock(std::int64_t seconds) {
    if (!Command({"clock", Format("{0}{1}s", seconds < 0 ? "-" : "+", seconds < 0 ? -seconds : seconds)})) {
        throw std::runtime_error(WhyGone() + LogTail());
    }
}

std::string LocalServer::WhyGone() {
    const auto deadline = std::chrono::steady_clock::now() + END_PATIENCE;
    int status = 0;
    while (m_pid > 0) {
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            if (WIFSIGNALED(status)) {
                return Format("the run's server was ended by signal {0}", WTERMSIG(status));
            }
            return Format("the run's server ended with status {0}", WEXITSTATUS(status));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_pid > 0 ? "the run's server did not take a move of its clock" : "the run's server has ended";
}

std::string LocalServer::LogTail() const {
    std::ifstream log(m_logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    if (lines.empty()) {
        return "";
    }
    std::string tail = "; its log ended:";
    for (std::size_t index = lines.size() > LOG_TAIL_LINES ? lines.size() - LOG_TAIL_LINES : 0; index < lines.size();
         ++index) {
        tail += "\n  " + lines[index];
    }
    return tail;
}

std::optional<std::string> LocalServer::Command(const std::vector<std::string>& words) const {
    std::vector<std::string> argv = {m_program, "--data-dir", m_dataDir};
    argv.insert(argv.end(), words.begin(), words.end());
    const pid_t pid = Spawn(argv, m_outputFile, m_logFile);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    std::ifstream output(m_outputFile);
    return std::string(std::istreambuf_iterator<char>(output), {});
}

} // namespace vusk::sim
