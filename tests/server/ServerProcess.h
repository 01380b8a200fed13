#pragma once

#include "ServerTesting.h"
#include "server/HttpServer.h"

#include <sys/types.h>

namespace vusk::server::test {

/// Runs a program to its end with its output in a file, and gives its exit status (or -1).
int RunProgram(const std::vector<std::string>& argv, const std::string& outputFile, int timeoutSeconds = 30);

/// The real vusk-server, run by a test in a folder of the test's, on a free loopback port.
class ServerProcess {
public:
    /// `folder` holds the server's data folder, its log and the settings file; `flags` are added after the usual
    /// ones (its folder, the settings, a loopback port).
    ServerProcess(const std::string& folder, std::vector<std::string> flags = {}, const std::string& name = "server");
    ~ServerProcess();

    /// Waits until the server has published its port. False when it ended first, or took more than ten seconds.
    bool WaitReady();
    /// Sends a signal and waits for the process to end; gives its exit status, 128 + the signal when killed, or
    /// -1 when it did not end within the time.
    int Signal(int signal, int timeoutSeconds = 20);
    /// Stops the process where it stands, as a server that hangs would; Signal(SIGKILL) still ends it.
    void Pause() const;
    /// Lets a paused process go on.
    void Resume() const;
    /// Waits for the process to end by itself.
    int Wait(int timeoutSeconds);

    const std::string& DataDir() const { return m_dataDir; }
    const std::string& Url() const { return m_url; }
    int Port() const { return m_port; }
    std::string Log() const;
    /// How many times the log holds the text.
    int Logged(std::string_view text) const;

    /// `vusk-server --data-dir DIR WORDS…`; gives its exit status, and its output in `output`.
    int Command(const std::vector<std::string>& words, std::string* output = nullptr) const;

private:
    std::string m_folder;
    std::string m_dataDir;
    std::string m_logFile;
    pid_t m_pid = -1;
    std::string m_url;
    int m_port = 0;
};

/// Settings written where the program reads them, so that the process serves with TestSecrets.
std::string WriteTestSecrets(const std::string& folder);

} // namespace vusk::server::test
