#pragma once

#include "platform/IOnlineServer.h"

#include <chrono>
#include <optional>
#include <string>

namespace vusk::desktop {

/// Where the game's servers are on this machine. With an address given, that one; otherwise the machine's own
/// vusk-server, shared by every data folder: a running one is found by its lock and its `port` file in its folder,
/// and when none runs, one is started there, detached, on a free loopback port. It ends by itself once idle.
class LocalOnlineServer final : public platform::IOnlineServer {
public:
    struct Options {
        /// Given by the player; empty for the machine's own server.
        std::string serverUrl;
        /// The machine's server's folder; empty for the default.
        std::string serverFolder;
        /// The program to start; empty for vusk-server beside this program, or on the PATH.
        std::string serverProgram;
        /// The settings file of the keys, and the file shipped with the game that it is first made from.
        std::string secretsPath;
        std::string shippedSecretsPath;
    };

    /// Starts the machine's server at once when none runs, so that it is likely up by the first handshake; nothing
    /// ever waits for it. Keys that cannot be read leave the game offline, with a warning.
    explicit LocalOnlineServer(Options options);

    const OnlineSecrets& Secrets() const override { return m_secrets; }
    std::string Address() override;

    /// $XDG_DATA_HOME/vusk-server, or its usual place under $HOME; empty when neither is set.
    static std::string DefaultFolder();
    /// The address of the server that runs in the folder: its `url` file, else http on loopback at its `port`. Nothing
    /// unless some process holds the folder's lock.
    static std::optional<std::string> FindRunning(const std::string& folder);

private:
    void StartServer();

    Options m_options;
    OnlineSecrets m_secrets;
    bool m_hasSecrets = false;
    std::optional<std::chrono::steady_clock::time_point> m_started;
};

} // namespace vusk::desktop
