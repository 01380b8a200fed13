/*
 * Runs the server program as a child process and controls it by pid, so that tests can kill, pause
 * and restart a real server. Spawn sends the child's output to a file, and WaitFor polls Reap
 * until the child ends or time runs out. A positive m_pid stands for a child not yet reaped; it
 * becomes -1 on reaping, so no later call signals a number that the system may have given to
 * another process. The constructor doesn't wait for the server, so WaitReady must succeed before
 * the URL and port can be used.
 */
#include "ServerProcess.h"

#include "server/ServerFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vusk::server::test {
namespace {

// Gives the child's pid, or -1 when it could not be started. The first argument must be a path,
// since posix_spawn doesn't search PATH.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& outputFile) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending keeps the log of an earlier run under the same name, so text searched for after a
    // restart may come from before it.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Runs after descriptor 1 has been opened, so that errors land in the same file as normal
    // output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// The exit status of a process that has ended, or nothing while it runs.
std::optional<int> Reap(pid_t pid, bool block) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and -1 on an error; both come out as no
    // status.
    if (::waitpid(pid, &status, block ? 0 : WNOHANG) != pid) {
        return std::nullopt;
    }
    // A child ended by SIGKILL (9) gives 128 + 9 = 137, the form that shells use.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Clears the caller's pid once the child is reaped, but leaves it when time runs out, so the
// caller can tell that the process still has to be ended.
int WaitFor(pid_t& pid, int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (pid > 0) {
        if (const std::optional<int> status = Reap(pid, false)) {
            pid = -1;
            return *status;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int RunProgram(const std::vector<std::string>& argv, const std::string& outputFile, int timeoutSeconds) {
    pid_t pid = Spawn(argv, outputFile);
    const int status = WaitFor(pid, timeoutSeconds);
    // The pid is still positive only after a timeout; the blocking reap then leaves no zombie
    // behind.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        Reap(pid, true);
    }
    return status;
}

std::string WriteTestSecrets(const std::string& folder) {
    const std::string path = folder + "/online-secrets.json";
    // The temporary stream closes at the end of this statement, so the settings are fully written
    // before a server is started on them.
    std::ofstream(path) << TestSecrets().ToJson();
    return path;
}

ServerProcess::ServerProcess(const std::string& folder, std::vector<std::string> flags, const std::string& name)
    : m_folder(folder), m_dataDir(folder + "/" + name), m_logFile(folder + "/" + name + ".log") {
    std::vector<std::string> argv = {VUSK_SERVER_PROGRAM,      "--data-dir", m_dataDir,    "--secrets",
                                     WriteTestSecrets(folder), "--listen",   "127.0.0.1:0"};
    // The caller's flags go last, so a `--listen` among them follows the default one.
    argv.insert(argv.end(), flags.begin(), flags.end());
    m_pid = Spawn(argv, m_logFile);
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        Reap(m_pid, true);
    }
}

bool ServerProcess::WaitReady() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // The lock tells this server's files from those that a killed one left.
        std::ifstream portFile(m_dataDir + "/port");
        if (const auto running = ServerFolder::FindRunning(m_dataDir); running && portFile >> m_port) {
            m_url = running->url;
            return true;
        }
        // Reaping here notices a server that ended during startup, without waiting out the ten
        // seconds. After a plain timeout the pid stays, and the destructor ends the process.
        if (m_pid <= 0 || Reap(m_pid, false)) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int ServerProcess::Signal(int signal, int timeoutSeconds) {
    if (m_pid <= 0) {
        return -1;
    }
    ::kill(m_pid, signal);
    return WaitFor(m_pid, timeoutSeconds);
}

void ServerProcess::Pause() const {
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGSTOP);
    // The stop reaches each thread on its own a moment later, and a fast server can answer a call sent meanwhile, so
    // wait until every thread of it stands still.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        bool stopped = true;
        const std::filesystem::path tasks = "/proc/" + std::to_string(m_pid) + "/task";
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream stat(task.path() / "stat");
            std::string line;
            std::getline(stat, line);
            // The state follows the parenthesised command name.
            const std::size_t close = line.rfind(')');
            // Searching from the end copes with a command name that itself holds a parenthesis: in
            // "7 (a) b) T 1" the last one is followed by a space and then the state. A thread that
            // ended before its file was read gives an empty line and causes another round.
            if (close == std::string::npos || close + 2 >= line.size() ||
                (line[close + 2] != 'T' && line[close + 2] != 't')) {
                stopped = false;
                break;
            }
        }
        // A folder that can't be listed leaves the flag true with no thread examined, so the error
        // has to be checked too.
        if (stopped && !error) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ServerProcess::Resume() const {
    if (m_pid > 0) {
        ::kill(m_pid, SIGCONT);
    }
}

int ServerProcess::Wait(int timeoutSeconds) {
    return WaitFor(m_pid, timeoutSeconds);
}

std::string ServerProcess::Log() const {
    return ReadFile(m_logFile);
}

int ServerProcess::Logged(std::string_view text) const {
    const std::string log = Log();
    int count = 0;
    // Moving on by one character counts overlapping matches as well: "aa" is found twice in "aaa".
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

int ServerProcess::Command(const std::vector<std::string>& words, std::string* output) const {
    // Shared by all instances, so that two servers in one folder don't append their commands'
    // output to the same file.
    static std::atomic<int> count = 0;
    const std::string outputFile = m_folder + "/command-" + std::to_string(++count) + ".txt";
    std::vector<std::string> argv = {VUSK_SERVER_PROGRAM, "--data-dir", m_dataDir};
    argv.insert(argv.end(), words.begin(), words.end());
    const int status = RunProgram(argv, outputFile);
    if (output) {
        *output = ReadFile(outputFile);
    }
    return status;
}

} // namespace vusk::server::test
