/*
 * Keeps sessions as rows that hold a digest of the id, the user and an end in system seconds.
 * CreateSession and FindSession hash the id alike, so a row is found without the id being stored.
 * Ending a session moves its end time and leaves the row, so FindSession can tell Expired from
 * Unknown.
 */
#include "server/Sessions.h"

#include "base/Hash.h"
#include "base/Signing.h"
#include "server/Clock.h"

namespace vusk::server {

std::string SecretDigest(std::string_view secret) {
    return ToHex(Sha256(AsBytes(secret)));
}

std::string CreateSession(sql::Connection& connection, std::int64_t userId, std::chrono::seconds lifetime) {
    const std::string session = NewNonce();
    const std::int64_t now = SystemSeconds();
    // Nothing waits for the row, so in a transaction it goes to the store with the next statement or the commit.
    connection.SendWithNext(
        connection.Prepare("INSERT INTO sessions (id_digest, user_id, started_at, ends_at) VALUES (?, ?, ?, ?)")
            .Bind(1, SecretDigest(session))
            .Bind(2, userId)
            .Bind(3, now)
            .Bind(4, now + lifetime.count()));
    return session;
}

SessionState FindSession(sql::Connection& connection, std::string_view sessionId) {
    SessionState state;
    if (sessionId.empty()) {
        return state;
    }
    sql::Statement& find = connection.Prepare("SELECT user_id, ends_at FROM sessions WHERE id_digest = ?");
    find.Bind(1, SecretDigest(sessionId));
    if (find.Step()) {
        state.userId = find.Int(0);
        // The end second no longer counts: with ends_at 100 a session is live at 99 and expired at
        // 100.
        state.status = find.Int(1) > SystemSeconds() ? SessionState::Live : SessionState::Expired;
    }
    find.Reset();
    return state;
}

void EndSessions(sql::Connection& connection, std::int64_t userId) {
    // Sessions that are over already keep their earlier end.
    connection.Prepare("UPDATE sessions SET ends_at = ? WHERE user_id = ? AND ends_at > ?")
        .Bind(1, SystemSeconds())
        .Bind(2, userId)
        .Bind(3, SystemSeconds())
        .Run();
}

} // namespace vusk::server
