#pragma once

#include "base/Hash.h"
#include "base/Json.h"
#include "base/OnlineSecrets.h"
#include "base/Signing.h"
#include "desktop/TemporaryFolder.h"
#include "server/HttpServer.h"
#include "server/Server.h"
#include "server/sql/Database.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vusk::server::sql {

inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Postgres ? "PostgreSQL" : "SQLite");
}

} // namespace vusk::server::sql

namespace vusk::server::test {

using desktop::TemporaryFolder;

/// The PostgreSQL server that tests may use, as a connection text, from $VUSK_TEST_POSTGRES; empty when unset.
std::string PostgresForTests();

/// A store of its own for one test: a SQLite file in a fresh folder, or a fresh database on the test PostgreSQL,
/// dropped at the end.
class TestStore {
public:
    explicit TestStore(sql::Backend backend);
    ~TestStore();

    const sql::Location& GetLocation() const { return m_location; }
    /// For `--database`: empty for SQLite, which lives in the server's folder.
    std::string DatabaseFlag() const;

private:
    TemporaryFolder m_folder;
    sql::Location m_location;
    std::string m_database;
};

/// Skips the test when it needs PostgreSQL and none is given, except in CI, which always gives one.
#define VUSK_NEED_BACKEND(backend)                                                                                     \
    if ((backend) == ::vusk::server::sql::Backend::Postgres && ::vusk::server::test::PostgresForTests().empty()) {     \
        if (std::getenv("CI")) {                                                                                       \
            FAIL() << "CI runs the server's tests on PostgreSQL, but VUSK_TEST_POSTGRES is not set.";                  \
        }                                                                                                              \
        GTEST_SKIP() << "Set VUSK_TEST_POSTGRES to a PostgreSQL connection text to run this on PostgreSQL, "           \
                        "or run the tests under scripts/with-postgres.";                                               \
    }

std::string BackendName(const ::testing::TestParamInfo<sql::Backend>& info);

/// A server in this process on a store of its own, with every route, which takes requests without a socket; and a
/// connection of the test's own to that store, opened when first asked for.
struct InProcessServer {
    InProcessServer(sql::Backend backend, const ServerSettings& settings);

    /// Hands the server a POST as from that address, and gives back its answer.
    HttpResponse Post(const std::string& path, std::string body, std::map<std::string, std::string> headers = {},
                      const std::string& from = "127.0.0.1");
    sql::Connection& Db();
    std::int64_t Rows(const std::string& table);

    TestStore store;
    sql::Database database;
    Server server;

private:
    std::unique_ptr<sql::Connection> m_connection;
};

/// Settings that are not the shipped ones, so that a test proves that the server reads what it is given.
OnlineSecrets TestSecrets();

/// Builds platform envelopes as the game does: the message written compactly, signed over exactly those bytes.
class Envelopes {
public:
    explicit Envelopes(OnlineSecrets secrets = TestSecrets()) : m_secrets(std::move(secrets)) {}

    /// The message's arguments, then "app_version" (unless the arguments hold one), a fresh "nonce" and, when
    /// given, "session_id".
    std::string Body(JsonObject args = {}, std::optional<std::string> session = std::nullopt) const;
    /// The envelope of a message written out already, signed as it stands.
    std::string Wrap(std::string_view msgText) const;
    std::string Sign(std::string_view msgText) const;
    const OnlineSecrets& Secrets() const { return m_secrets; }

private:
    OnlineSecrets m_secrets;
};

/// The element of a list, or null.
const JsonValue& At(const JsonValue& list, std::size_t index);
/// A dungeon as the game uploads it: every location and room, defenders and traps in the defended location 3, the
/// alias "GOB KING" and faction 2.
JsonObject FullDungeon();
/// A report of a raid on `defender` as the game sends it, with the numbers of a small fight; `nufBattle` is the
/// report's flag of that name.
JsonObject RaidReport(std::int64_t defender, int score, bool nufBattle);
/// A request for opponents of the school `faction` in the running tournament, with no bonus asked for.
JsonObject Matchmaking(int faction);
/// Every game record of every player, one line each, so that a test can tell that nothing changed.
std::string GameRecords(sql::Connection& db);

/// Builds game server calls as the game does: the arguments, then "version" and a fresh "vusk-n", written compactly,
/// with the headers "session-id" and "vusk-rh" (the signature of the body followed by the session).
class GameCalls {
public:
    explicit GameCalls(OnlineSecrets secrets = TestSecrets()) : m_secrets(std::move(secrets)) {}

    std::string Body(JsonObject args = {}) const;
    std::string Sign(std::string_view body, std::string_view session) const;
    std::map<std::string, std::string> Headers(std::string_view body, const std::string& session) const;

private:
    OnlineSecrets m_secrets;
};

} // namespace vusk::server::test
