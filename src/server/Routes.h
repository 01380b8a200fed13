#pragma once

#include "base/JsonValue.h"
#include "server/Clock.h"
#include "server/PlatformError.h"
#include "server/sql/Database.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vusk::server {

struct HttpRequest;
struct HttpResponse;
struct ServerSettings;

/// What a platform route needs of the caller's session.
enum class SessionUse {
    /// The route ignores "session_id".
    Ignored,
    /// The route serves a caller with or without a session: a live one is given to it, and any other is as none.
    Optional,
    /// The request fails with InvalidSession or ExpiredSession unless "session_id" names a live session.
    Required,
};

/// The answer of a route: members to send, or an error.
class Reply {
public:
    static Reply Ok(JsonObject members = {}) { return Reply(std::move(members), PlatformError::None, {}); }
    static Reply Fail(PlatformError code, std::string message) { return Reply({}, code, std::move(message)); }

    bool IsOk() const { return m_code == PlatformError::None; }
    PlatformError Code() const { return m_code; }
    const std::string& Message() const { return m_message; }
    const JsonObject& Members() const { return m_members; }

private:
    Reply(JsonObject members, PlatformError code, std::string message)
        : m_members(std::move(members)), m_code(code), m_message(std::move(message)) {}

    JsonObject m_members;
    PlatformError m_code;
    std::string m_message;
};

/// One checked request, as a route sees it: a platform envelope's message, or the body of a game server call. Its
/// signature and nonce have been checked and the session looked up before the route runs; the route runs inside a
/// transaction of `Db()` that commits before the answer leaves, and rolls back, nonce and all, when the route fails.
class PlatformCall {
public:
    PlatformCall(const HttpRequest& http, const JsonValue& msg, const ServerSettings& settings,
                 sql::Connection& connection, std::optional<std::int64_t> userId, std::string sessionId);

    /// The message object: the call's arguments, "app_version", "nonce" and perhaps "session_id".
    const JsonValue& Msg() const { return m_msg; }
    /// The user of the live session, when the route asked for one and there is one.
    std::optional<std::int64_t> UserId() const { return m_userId; }
    /// The live session itself, or empty. Never log it.
    const std::string& SessionId() const { return m_sessionId; }

    sql::Connection& Db() const { return m_connection; }
    const ServerSettings& Settings() const { return m_settings; }
    const HttpRequest& Http() const { return m_http; }

    /// The server's clock, in whole seconds since 1970: the system's plus the offset that testers set, or the moment
    /// at which they made it stand. Read once per request, so that one answer never straddles two moments.
    std::int64_t Now() { return Clock().seconds; }
    /// The same reading, with whether the clock stands, for the route's dice.
    const ServerClock& Clock();

private:
    const HttpRequest& m_http;
    const JsonValue& m_msg;
    const ServerSettings& m_settings;
    sql::Connection& m_connection;
    std::optional<std::int64_t> m_userId;
    std::string m_sessionId;
    std::optional<ServerClock> m_clock;
};

using PlatformHandler = std::function<Reply(PlatformCall& call)>;

/// Whether a route changes the store. A route that only reads runs in a read transaction, which waits for no writer,
/// and its nonce is committed apart from the read; writing fails there. Its nonce is spent even when the route then
/// fails, which changes nothing else.
enum class Access { Writes, ReadsOnly };

struct PlatformRoute {
    SessionUse session = SessionUse::Required;
    Access access = Access::Writes;
    PlatformHandler handler;
};

/// One tester command, reached through the admin route with the folder's admin token. `args` are the words that
/// followed the command's name on the command line.
class AdminCall {
public:
    AdminCall(const std::vector<std::string>& args, const ServerSettings& settings, sql::Connection& connection)
        : m_args(args), m_settings(settings), m_connection(connection) {}

    const std::vector<std::string>& Args() const { return m_args; }
    sql::Connection& Db() const { return m_connection; }
    const ServerSettings& Settings() const { return m_settings; }

private:
    const std::vector<std::string>& m_args;
    const ServerSettings& m_settings;
    sql::Connection& m_connection;
};

using AdminHandler = std::function<Reply(AdminCall& call)>;

/// A plain GET of a file, such as a payload that the game downloads: no envelope, no session. It reads the store but
/// writes nothing, and sets the status, type and bytes of the answer itself.
using DownloadHandler =
    std::function<void(const HttpRequest& request, sql::Connection& connection, HttpResponse& response)>;

/// Work that the server does now and then whatever the requests ask, such as ending competitions whose time is up.
/// It runs in a write transaction of its own; `now` is the server's clock. Any process may run it at any time.
using RoutineHandler =
    std::function<void(sql::Connection& connection, const ServerSettings& settings, std::int64_t now)>;

/// Every path that the server answers. Each topic adds its own routes once, before the server starts serving.
class RouteTable {
public:
    /// A platform call, POSTed to `path` in the signed envelope.
    void AddPlatform(std::string path, SessionUse session, PlatformHandler handler, Access access = Access::Writes);
    /// A call of the game's own server, POSTed to "/vusk" + `path` with its arguments as the body. It always needs a
    /// live session, named by the "session-id" header; `PlatformCall::Msg()` is then the body.
    void AddGame(std::string path, PlatformHandler handler, Access access = Access::Writes);
    /// A tester command, `vusk-server NAME ARGS…`. `help` is the line that `vusk-server help` prints for it.
    void AddAdmin(std::string name, std::string help, AdminHandler handler);
    /// Files under a path prefix, such as "/payload/".
    void AddDownload(std::string prefix, DownloadHandler handler);
    /// Work to run every few seconds while requests come.
    void AddRoutine(RoutineHandler handler);

    const PlatformRoute* FindPlatform(std::string_view path) const;
    /// The game server's route for a path without its "/vusk" prefix, or null.
    const PlatformRoute* FindGame(std::string_view path) const;
    const AdminHandler* FindAdmin(std::string_view name) const;
    /// The handler whose prefix begins the path, or null.
    const DownloadHandler* FindDownload(std::string_view path) const;
    /// The path of every platform route, and of every game server route without its "/vusk" prefix, in order.
    std::vector<std::string> PlatformPaths() const;
    std::vector<std::string> GamePaths() const;
    /// The prefix of every download, in the order they were added.
    std::vector<std::string> DownloadPrefixes() const;
    /// Each command's name and help line, by name.
    std::vector<std::pair<std::string, std::string>> AdminHelp() const;
    const std::vector<RoutineHandler>& Routines() const { return m_routines; }

private:
    std::map<std::string, PlatformRoute, std::less<>> m_platform;
    std::map<std::string, PlatformRoute, std::less<>> m_game;
    std::map<std::string, std::pair<std::string, AdminHandler>, std::less<>> m_admin;
    std::vector<std::pair<std::string, DownloadHandler>> m_downloads;
    std::vector<RoutineHandler> m_routines;
};

} // namespace vusk::server
