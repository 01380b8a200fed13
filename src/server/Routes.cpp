/*
 * Keeps the routes that the topics register and looks them up by path or name, and gives a running
 * route its request along with one reading of the clock. Platform calls, game calls and tester
 * commands sit in separate sorted maps, so one path may serve both as a platform and as a game
 * route, while a second claim within a map throws. Downloads are matched by prefix, in the order
 * added. Nothing here locks, so the adding must be over before threads look routes up.
 */
#include "server/Routes.h"

#include <stdexcept>

namespace vusk::server {

// The request, message, settings and connection are kept by reference and must outlive the call.
PlatformCall::PlatformCall(const HttpRequest& http, const JsonValue& msg, const ServerSettings& settings,
                           sql::Connection& connection, std::optional<std::int64_t> userId, std::string sessionId)
    : m_http(http),
      m_msg(msg),
      m_settings(settings),
      m_connection(connection),
      m_userId(userId),
      m_sessionId(std::move(sessionId)) {}

const ServerClock& PlatformCall::Clock() {
    // Read on first use, so a route that never asks the time costs no read; a read that throws
    // leaves this empty, and the next call tries again.
    if (!m_clock) {
        m_clock = ReadServerClock(m_connection);
    }
    return *m_clock;
}

void RouteTable::AddPlatform(std::string path, SessionUse session, PlatformHandler handler, Access access) {
    // The path is copied into the key, not moved, because the message below still needs it.
    if (!m_platform.emplace(path, PlatformRoute{session, access, std::move(handler)}).second) {
        throw std::logic_error("Two routes claim " + path);
    }
}

void RouteTable::AddGame(std::string path, PlatformHandler handler, Access access) {
    if (!m_game.emplace(path, PlatformRoute{SessionUse::Required, access, std::move(handler)}).second) {
        throw std::logic_error("Two game routes claim " + path);
    }
}

const PlatformRoute* RouteTable::FindGame(std::string_view path) const {
    const auto found = m_game.find(path);
    return found == m_game.end() ? nullptr : &found->second;
}

void RouteTable::AddAdmin(std::string name, std::string help, AdminHandler handler) {
    if (!m_admin.emplace(name, std::pair(std::move(help), std::move(handler))).second) {
        throw std::logic_error("Two tester commands are called " + name);
    }
}

void RouteTable::AddDownload(std::string prefix, DownloadHandler handler) {
    // Refuses more than an equal prefix: once "/payload/" is there, "/payload/maps/" throws, since
    // the earlier entry would take all its paths.
    if (FindDownload(prefix)) {
        throw std::logic_error("Two downloads claim " + prefix);
    }
    m_downloads.emplace_back(std::move(prefix), std::move(handler));
}

void RouteTable::AddRoutine(RoutineHandler handler) {
    m_routines.push_back(std::move(handler));
}

// The result points into a vector, so a later AddDownload may leave it dangling.
const DownloadHandler* RouteTable::FindDownload(std::string_view path) const {
    for (const auto& [prefix, handler] : m_downloads) {
        if (path.starts_with(prefix)) {
            return &handler;
        }
    }
    return nullptr;
}

const PlatformRoute* RouteTable::FindPlatform(std::string_view path) const {
    const auto found = m_platform.find(path);
    return found == m_platform.end() ? nullptr : &found->second;
}

const AdminHandler* RouteTable::FindAdmin(std::string_view name) const {
    const auto found = m_admin.find(name);
    return found == m_admin.end() ? nullptr : &found->second.second;
}

std::vector<std::string> RouteTable::PlatformPaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : m_platform) {
        paths.push_back(entry.first);
    }
    return paths;
}

std::vector<std::string> RouteTable::GamePaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : m_game) {
        paths.push_back(entry.first);
    }
    return paths;
}

std::vector<std::string> RouteTable::DownloadPrefixes() const {
    std::vector<std::string> prefixes;
    for (const auto& entry : m_downloads) {
        prefixes.push_back(entry.first);
    }
    return prefixes;
}

std::vector<std::pair<std::string, std::string>> RouteTable::AdminHelp() const {
    std::vector<std::pair<std::string, std::string>> help;
    for (const auto& [name, entry] : m_admin) {
        help.emplace_back(name, entry.first);
    }
    return help;
}

} // namespace vusk::server
