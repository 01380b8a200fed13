#include "server/Migrations.h"

namespace vusk::server {
namespace {

/// What every request leans on: the sessions, the nonces seen, the testers' clock and the shared sequences.
constexpr sql::Migration CORE[] = {
    {"core", 1,
     "CREATE TABLE sessions (id_digest TEXT PRIMARY KEY, user_id BIGINT NOT NULL, started_at BIGINT NOT NULL, "
     "ends_at BIGINT NOT NULL);"
     "CREATE INDEX sessions_by_user ON sessions (user_id);"
     "CREATE TABLE nonces (app_key TEXT NOT NULL, nonce TEXT NOT NULL, seen_at BIGINT NOT NULL, "
     "PRIMARY KEY (app_key, nonce));"
     "CREATE INDEX nonces_by_age ON nonces (seen_at);"
     "CREATE TABLE clock (id BIGINT PRIMARY KEY, offset_seconds BIGINT NOT NULL);"
     "CREATE TABLE sequences (name TEXT PRIMARY KEY, value BIGINT NOT NULL);"},
};

} // namespace

std::vector<sql::Migration> AllMigrations() {
    // Each topic adds its own list here.
    const std::span<const sql::Migration> topics[] = {CORE};
    std::vector<sql::Migration> all;
    for (const std::span<const sql::Migration> topic : topics) {
        all.insert(all.end(), topic.begin(), topic.end());
    }
    return all;
}

} // namespace vusk::server
