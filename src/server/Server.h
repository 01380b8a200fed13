#pragma once

#include "base/OnlineSecrets.h"
#include "server/HttpServer.h"
#include "server/Nonces.h"
#include "server/Routes.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace vusk::server {

/// What one server process serves with.
struct ServerSettings {
    OnlineSecrets secrets;
    /// The address that "/handshake" tells clients to use from then on. Empty: the listening address, or, when that
    /// is every address of the machine, the host that the client asked for.
    std::string publicUrl;
    std::string listenHost = "127.0.0.1";
    int listenPort = 0;
    bool secure = false;
    /// Where `content/` is, for what is served from it.
    std::string contentDir;
    /// Whether the game's own debugging calls may move a player's timers.
    bool allowAdmin = false;
    /// Whether the game's uploads of a player's saved data are kept; off, they are refused.
    bool acceptProfiles = false;
    /// The token that the tester commands must show; none means no tester commands.
    std::string adminToken;
    /// How long a session lasts from its log-in. A nonce is remembered as long.
    std::chrono::seconds sessionLifetime = std::chrono::hours(24 * 30);
    /// Log every request, not only the refused and failed ones.
    bool logRequests = false;
    /// A client whose "app_version" is older is told to upgrade (OldAppVersion); empty, any version is served.
    std::string minAppVersion;
    /// The folder of the machine's own social network, whose live tokens bind its users to accounts; empty, no such
    /// token is accepted.
    std::string socialNetworkFolder;
};

/// The server of the game: checks each request and hands it to its route. It keeps nothing that matters in memory,
/// so that any number of processes on one store answer alike. Handle may run on many threads at once.
class Server {
public:
    /// Brings the store's schema up to date. Throws sql::Error when that fails.
    Server(ServerSettings settings, sql::Database& database);

    ServerSettings& Settings() { return m_settings; }
    const ServerSettings& Settings() const { return m_settings; }
    sql::Database& Store() { return m_database; }
    /// Routes are added before the first request, never while serving.
    RouteTable& Routes() { return m_routes; }
    NonceBook& Nonces() { return m_nonces; }

    /// Given the answer once it is made: at once, on the thread that called Handle, for most requests; for a route
    /// that only reads and commits its nonce with others', once that commit is done, on the committer's thread or,
    /// if the commit ended before the read, on the thread that called Handle.
    using Done = std::function<void(HttpResponse&& response)>;

    /// Answers the request through `done`. The request need not outlive the call.
    void Handle(const HttpRequest& request, Done done);
    /// Answers the request and returns once the answer is made.
    void Handle(const HttpRequest& request, HttpResponse& response);

    /// When the last request came, or the server started.
    std::chrono::steady_clock::time_point LastActivity() const;

private:
    void HandlePlatform(const PlatformRoute& route, const HttpRequest& request, Done& done);
    void HandleGame(const PlatformRoute& route, const HttpRequest& request, Done& done);
    /// Runs a route whose request has passed its checks and answers it. A writing route's transaction, begun before
    /// the checks, spends the nonce too; a reading route reads in a read transaction begun here.
    /// On PostgreSQL, holds a writer's nonce to go to the store with its session's lookup, in its transaction; null
    /// elsewhere.
    sql::Statement* HoldNonce(sql::Connection& connection, std::string_view key, const std::string& nonce);
    void RunChecked(const PlatformRoute& route, const HttpRequest& request, const JsonValue& msg,
                    std::optional<std::int64_t> userId, std::string sessionId, std::string_view nonceKey,
                    const std::string& nonce, bool gameCall, std::optional<sql::Database::Lease>& lease,
                    std::optional<sql::Transaction>& transaction, sql::Statement* heldNonce, Done& done);
    /// Answers a reading route's reply once its nonce has been committed with others', on SQLite.
    void AnswerOnceCommitted(std::string_view key, const std::string& nonce, const HttpRequest& request, Reply reply,
                             bool gameCall, Done& done);
    void HandleAdmin(std::string_view name, const HttpRequest& request, HttpResponse& response);
    void ForgetOldRecords();
    void RunRoutines();

    ServerSettings m_settings;
    sql::Database& m_database;
    RouteTable m_routes;
    std::atomic<std::int64_t> m_lastActivity;
    std::atomic<std::int64_t> m_nextNoncePurge{0};
    std::atomic<std::int64_t> m_nextRoutines{0};
    // Last, so that its thread stops before the rest goes.
    NonceBook m_nonces;
};

/// Whether `version` comes before `minimum`, comparing the numbers between dots one by one ("1.10" after "1.9"; a
/// missing or unreadable number counts as 0).
bool IsOlderVersion(std::string_view version, std::string_view minimum);

/// The platform's answer to a refused or failed request: {"error": {"code", "message"}}.
std::string ErrorBody(PlatformError code, std::string_view message);

/// Adds the routes of every topic.
void AddAllRoutes(RouteTable& routes);

} // namespace vusk::server
