#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vusk::sim {

/// The game's server for one simulated player: vusk-server from beside this program, in a folder of the run's, on a
/// free loopback port. It starts with the object and ends with it.
///
/// The server's clock stands, so that a run repeats whatever the machine's speed and the day it is made on: it is
/// set to a moment that the run chooses before anything is played, and from then on Follow moves it on by the
/// game's own seconds alone, so that a tournament or a period of keys ends for both at the same moment and every
/// request meets the same second of the server's in every run.
class LocalServer final {
public:
    /// The server's clock stands at `startsAt` (Unix seconds) when the game's clock is at its start. Throws
    /// std::runtime_error when the server cannot be started, does not say where it listens or does not take the
    /// clock.
    LocalServer(const std::string& folder, const std::string& secretsPath, std::int64_t startsAt);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    const std::string& Url() const { return m_url; }

    /// Keeps the server's clock with the game's, which now stands this many seconds after the start. Throws
    /// std::runtime_error when the server has ended or does not take the move, since the run could only crawl on.
    void Follow(double gameSeconds);

private:
    /// Waits for the server to listen and sets its clock.
    void Begin(std::int64_t startsAt);
    /// Ends the server, when it still runs.
    void Stop();
    /// `vusk-server --data-dir DIR WORDS…`, to its end: what it printed, or nothing when it failed.
    std::optional<std::string> Command(const std::vector<std::string>& words) const;
    /// Moves the server's clock by this many seconds; throws as Follow does.
    void MoveClock(std::int64_t seconds);
    /// Why the server no longer takes commands, for the error.
    std::string WhyGone();
    /// The last lines of the server's log, for an error.
    std::string LogTail() const;

    std::string m_program;
    std::string m_dataDir;
    std::string m_logFile;
    /// Where each command prints its answer.
    std::string m_outputFile;
    pid_t m_pid = -1;
    std::string m_url;
    /// Whole seconds that the server's clock has been moved on since the game's start.
    std::int64_t m_moved = 0;
};

} // namespace vusk::sim
