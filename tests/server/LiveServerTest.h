#pragma once

#include "ServerProcess.h"

namespace vusk::server::test {

/// A player of the real server: an account made and logged in to through the platform's routes.
struct Player {
    std::int64_t id = 0;
    std::string token;
    std::string session;
};

/// A test of the real server, run in a folder of the test's, and spoken to as the game speaks to it. The server is
/// ended with SIGTERM after the test, which must end it cleanly.
class LiveServerTest : public ::testing::Test {
protected:
    /// Call with ASSERT_NO_FATAL_FAILURE: the test stops when the server does not come up.
    void StartServer(std::vector<std::string> flags = {});
    void TearDown() override;

    /// A new account, logged in to.
    Player NewPlayer();
    /// A fresh session for the player's account.
    void LogIn(Player& player);

    JsonValue Platform(const std::string& path, JsonObject args, std::optional<std::string> session);
    JsonValue Game(const Player& player, const std::string& path, JsonObject args = {});
    /// The same on a client of the caller's, as a thread of its own needs.
    JsonValue Game(HttpClient& client, const Player& player, const std::string& path, JsonObject args = {}) const;

    /// The server's own SQLite store, opened beside it.
    std::unique_ptr<sql::Connection> SqliteStore() const;

    TemporaryFolder m_folder;
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<HttpClient> m_client;
    Envelopes m_envelopes;
    GameCalls m_calls;
};

} // namespace vusk::server::test
