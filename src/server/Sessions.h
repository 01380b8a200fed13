#pragma once

#include "server/sql/Database.h"

#include <chrono>

namespace vusk::server {

/// The form in which the store keeps a secret that it hands out (a session, a log-in token): the lower-case hex of
/// its SHA-256. Whoever reads the store can then not act as a player, and looking one up by its digest takes the
/// same time wherever the secret differs.
std::string SecretDigest(std::string_view secret);

/// Starts a session for the user and gives its id, which is sent to the client and never kept as it is. It ends
/// `lifetime` after it started, by the system's time: moving the testers' clock ends no session.
std::string CreateSession(sql::Connection& connection, std::int64_t userId, std::chrono::seconds lifetime);

struct SessionState {
    enum Status { Unknown, Expired, Live };
    Status status = Unknown;
    std::int64_t userId = 0;
};

SessionState FindSession(sql::Connection& connection, std::string_view sessionId);

/// Ends every session of the user, as when they log in afresh elsewhere and should be logged out here.
void EndSessions(sql::Connection& connection, std::int64_t userId);

} // namespace vusk::server
