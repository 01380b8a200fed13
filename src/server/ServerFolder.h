#pragma once

#include <optional>
#include <string>

namespace vusk::server {

/// The server's folder: its SQLite store, the lock that lets one server run there, the file `port` that tells the
/// game and the tester commands where it listens, and the owner-only admin token. The folder is owner-only too.
class ServerFolder {
public:
    static constexpr const char* LOCK_FILE = "lock";
    static constexpr const char* PORT_FILE = "port";
    static constexpr const char* URL_FILE = "url";
    static constexpr const char* TOKEN_FILE = "admin-token";
    static constexpr const char* STORE_FILE = "vusk-server.sqlite";

    /// $XDG_DATA_HOME/vusk-server, or its usual place under $HOME; empty when neither is set.
    static std::string DefaultPath();

    /// Makes the folder and takes its lock. Nothing when another server holds it; throws std::runtime_error when the
    /// folder cannot be made or is not a folder.
    static std::optional<ServerFolder> Claim(const std::string& path);

    ServerFolder(ServerFolder&& other) noexcept;
    ServerFolder& operator=(ServerFolder&&) = delete;
    /// Removes the port and address files, then lets go of the lock.
    ~ServerFolder();

    const std::string& Path() const { return m_path; }
    std::string StorePath() const { return m_path + "/" + STORE_FILE; }

    /// A new token for the tester commands, written owner-only before the port is published.
    std::string WriteAdminToken();
    /// Publishes where the server listens, each file replaced whole so that a reader never sees half of it.
    void Publish(int port, const std::string& url);

    /// The base address of the server that runs in the folder, and its admin token; nothing when none runs there.
    struct Running {
        std::string url;
        std::string adminToken;
    };
    static std::optional<Running> FindRunning(const std::string& path);

private:
    ServerFolder(std::string path, int lock);

    std::string m_path;
    int m_lock;
};

/// Writes a whole file owner-only, replacing any that was there in one step. Throws std::runtime_error.
void WritePrivateFile(const std::string& path, const std::string& text);

} // namespace vusk::server
