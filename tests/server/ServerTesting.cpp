#include "ServerTesting.h"

#include <cstdlib>

namespace vusk::server::test {

std::string PostgresForTests() {
    const char* text = std::getenv("VUSK_TEST_POSTGRES");
    return text ? text : "";
}

namespace {

/// The same connection text with another database: "postgresql://user@host/NAME?options".
std::string WithDatabase(const std::string& url, const std::string& name) {
    const std::size_t authority = url.find("://") + 3;
    const std::size_t path = url.find('/', authority);
    const std::size_t query = url.find('?', authority);
    const std::string head = url.substr(0, std::min(path, query));
    const std::string tail = query == std::string::npos ? "" : url.substr(query);
    return head + "/" + name + tail;
}

} // namespace

TestStore::TestStore(sql::Backend backend) {
    if (backend == sql::Backend::Sqlite) {
        m_location = {sql::Backend::Sqlite, m_folder.Path() + "/store.sqlite"};
        return;
    }
    m_database = "vusk_test_" + NewNonce().substr(0, 16);
    const std::unique_ptr<sql::Connection> admin = sql::Connect(sql::Location::Parse(PostgresForTests()));
    admin->Execute("CREATE DATABASE " + m_database);
    m_location = {sql::Backend::Postgres, WithDatabase(PostgresForTests(), m_database)};
}

TestStore::~TestStore() {
    if (m_database.empty()) {
        return;
    }
    try {
        const std::unique_ptr<sql::Connection> admin = sql::Connect(sql::Location::Parse(PostgresForTests()));
        admin->Execute("DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE)");
    } catch (const sql::Error& failure) {
        ADD_FAILURE() << failure.what();
    }
}

std::string TestStore::DatabaseFlag() const {
    return m_location.backend == sql::Backend::Postgres ? m_location.target : "";
}

std::string BackendName(const ::testing::TestParamInfo<sql::Backend>& info) {
    return info.param == sql::Backend::Postgres ? "Postgres" : "Sqlite";
}

OnlineSecrets TestSecrets() {
    OnlineSecrets secrets;
    secrets.platformAppKey = "test-app-key";
    secrets.platformSecret = {0x10, 0x22, 0x34, 0x46, 0x58, 0x6a, 0x7c, 0x8e, 0x90, 0xa2, 0xb4, 0xc6};
    secrets.platformControl = {0xf0, 0x0f, 0xaa, 0x55};
    secrets.gamePostSecret = secrets.gameGetSecret = {0x01, 0x02};
    secrets.gamePostControl = secrets.gameGetControl = {0x03};
    return secrets;
}

std::string Envelopes::Body(JsonObject args, std::optional<std::string> session) const {
    if (!args.contains("app_version")) {
        args["app_version"] = JsonValue("1.0");
    }
    args["nonce"] = JsonValue(NewNonce());
    if (session) {
        args["session_id"] = JsonValue(*session);
    }
    return Wrap(JSON::Serialise(JsonValue(std::move(args)), false, true));
}

std::string Envelopes::Wrap(std::string_view msgText) const {
    return std::string(R"({"msg":)") + std::string(msgText) + R"(,"key":")" + m_secrets.platformAppKey +
           R"(","hash":")" + Sign(msgText) + R"("})";
}

std::string Envelopes::Sign(std::string_view msgText) const {
    const std::string key = SigningKeyText(m_secrets.platformSecret, m_secrets.platformControl);
    return ToHex(HmacSha1(AsBytes(key)).Compute(AsBytes(msgText)));
}

} // namespace vusk::server::test
