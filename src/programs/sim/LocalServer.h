#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace vusk::sim {

/// The game's server for one simulated player: vusk-server from beside this program, in a folder of the run's, on a
/// free loopback port. It starts with the object and ends with it.
///
/// The game's clock runs as fast as the machine allows and leaps over the player's absences, where the server's
/// follows the wall clock; Follow moves the server's clock on by what the game's gained since the last time, so that
/// a tournament or a period of keys ends for both at the same moment.
///
/// The server's tournaments follow a weekly calendar by its clock, which begins at the wall clock's time: so that a
/// run meets the same tournaments whatever the day it is made on, the clock is first moved on to the weekday and the
/// time of day of a moment that the run chooses.
class LocalServer final {
public:
    /// Throws std::runtime_error when the server cannot be started or does not say where it listens.
    LocalServer(const std::string& folder, const std::string& secretsPath, std::int64_t weekStartsLike);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    const std::string& Url() const { return m_url; }

    /// Keeps the server's clock with the game's, which now stands this many seconds after the start.
    void Follow(double gameSeconds);

private:
    /// `vusk-server --data-dir DIR WORDS…`, to its end; false when it failed.
    bool Command(const std::vector<std::string>& words) const;

    std::string m_program;
    std::string m_dataDir;
    std::string m_logFile;
    pid_t m_pid = -1;
    std::string m_url;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    /// Whole seconds that the server's clock has been moved on so far.
    std::int64_t m_moved = 0;
};

} // namespace vusk::sim
