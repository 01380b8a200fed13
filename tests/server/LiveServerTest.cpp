/*
 * Runs a real server process for one test, talks to it over HTTP and ends it afterwards.
 * StartServer has to come first, because the client is built from the running server's address and
 * the request helpers send through a client. NewPlayer makes an account and hands it to LogIn,
 * which fills in the session that Game then sends with its calls.
 */
#include "LiveServerTest.h"

#include "server/ServerFolder.h"

#include <csignal>

namespace vusk::server::test {

void LiveServerTest::StartServer(std::vector<std::string> flags) {
    m_server = std::make_unique<ServerProcess>(m_folder.Path(), std::move(flags));
    ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
    m_client = std::make_unique<HttpClient>(m_server->Url());
}

void LiveServerTest::TearDown() {
    m_client.reset();
    // A test that never got as far as starting a server has nothing to signal.
    if (m_server) {
        EXPECT_EQ(m_server->Signal(SIGTERM), 0) << m_server->Log();
    }
}

Player LiveServerTest::NewPlayer() {
    Player player;
    const JsonValue made =
        Platform("/user/login/create", {{"login", JsonValue(JsonObject{{"type", "guid"}})}}, std::nullopt);
    // Missing fields become 0 and an empty token without a failure here; the first check is
    // LogIn's, on the session.
    player.id = made["user"]["id"].AsInt64().value_or(0);
    player.token = At(made["user"]["services"], 0)["token"].AsString().value_or("");
    LogIn(player);
    return player;
}

void LiveServerTest::LogIn(Player& player) {
    const JsonObject login{{"platform", "android"}, {"type", "guid"}, {"token", JsonValue(player.token)}};
    const JsonValue reply = Platform("/user/login/login", {{"login", JsonValue(login)}}, std::nullopt);
    player.session = reply["login"]["session_id"].AsString().value_or("");
    EXPECT_FALSE(player.session.empty()) << JSON::Serialise(reply);
}

JsonValue LiveServerTest::Platform(const std::string& path, JsonObject args, std::optional<std::string> session) {
    return JSON::Deserialise(m_client->Post(path, m_envelopes.Body(std::move(args), std::move(session))).body);
}

JsonValue LiveServerTest::Game(const Player& player, const std::string& path, JsonObject args) {
    return Game(*m_client, player, path, std::move(args));
}

JsonValue LiveServerTest::Game(HttpClient& client, const Player& player, const std::string& path,
                               JsonObject args) const {
    // The headers are worked out from the very string that is posted, so the body is built once
    // and kept.
    const std::string body = m_calls.Body(std::move(args));
    return JSON::Deserialise(client.Post("/vusk" + path, body, m_calls.Headers(body, player.session)).body);
}

std::unique_ptr<sql::Connection> LiveServerTest::SqliteStore() const {
    return sql::Connect(sql::Location{sql::Backend::Sqlite, m_server->DataDir() + "/" + ServerFolder::STORE_FILE});
}

} // namespace vusk::server::test
