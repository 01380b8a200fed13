#include "desktop/TemporaryFolder.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/factions/Faction.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "server/ServerFolder.h"
#include "server/ServerProcess.h"
#include "server/sql/Database.h"
#include "vorlan/tessix/services/User.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace vusk::desktop {
namespace {

using namespace std::chrono_literals;
using game::ManagerCollection;
using game::OnlineServiceManager;

/// A certificate authority of the test's own, made with the openssl program, which can sign server certificates.
class Authority {
public:
    Authority(const std::string& folder, const std::string& name)
        : m_folder(folder),
          m_name(name),
          m_certificate(folder + "/" + name + ".pem"),
          m_key(folder + "/" + name + ".key") {
        m_made = Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                          "-days", "1", "-subj", "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE",
                          "-addext", "keyUsage=critical,keyCertSign", "-keyout", m_key, "-out", m_certificate});
    }

    /// A server certificate for the names (as "IP:127.0.0.1,DNS:localhost"), and its key; false when openssl failed.
    bool Sign(const std::string& names, const std::string& certificate, const std::string& key) const {
        const std::string request = m_folder + "/server.csr", extensions = m_folder + "/server.ext";
        std::ofstream(extensions) << "subjectAltName=" << names
                                  << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        return m_made &&
               Openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                        "/CN=localhost", "-keyout", key, "-out", request}) &&
               Openssl({"x509", "-req", "-in", request, "-CA", m_certificate, "-CAkey", m_key, "-set_serial", "1",
                        "-days", "1", "-extfile", extensions, "-out", certificate});
    }

    bool Made() const { return m_made; }
    const std::string& Certificate() const { return m_certificate; }

private:
    bool Openssl(std::vector<std::string> words) const {
        words.insert(words.begin(), "/usr/bin/openssl");
        return server::test::RunProgram(words, m_folder + "/" + m_name + "-openssl.log") == 0;
    }

    std::string m_folder;
    std::string m_name;
    std::string m_certificate;
    std::string m_key;
    bool m_made = false;
};

/// The real game against the real server serving https on a loopback port, with a certificate that only the test's
/// own authority signed.
class HttpsGameTest : public testing::Test, public Tracked {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_authority.Made()) << "openssl could not make an authority";
        ASSERT_TRUE(m_other.Made());
        ASSERT_NO_FATAL_FAILURE(StartServer("IP:127.0.0.1,DNS:localhost"));
    }

    /// The server, with a certificate that the test's authority signed for the names.
    void StartServer(const std::string& names) {
        m_server.reset();
        const std::string certificate = m_folder.Path() + "/server.pem", key = m_folder.Path() + "/server.key";
        ASSERT_TRUE(m_authority.Sign(names, certificate, key));
        m_server = std::make_unique<server::test::ServerProcess>(
            m_folder.Path(), std::vector<std::string>{"--tls-cert", certificate, "--tls-key", key, "--idle-exit", "0"});
        ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
        ASSERT_TRUE(m_server->Url().starts_with("https://127.0.0.1:")) << m_server->Url();
    }

    void TearDown() override {
        if (m_game) {
            m_game->Close();
        }
    }

    /// Starts a game on a new data folder, trusting `authorities` for its server besides the system's.
    void StartGame(const std::string& authorities) {
        m_game.reset();
        m_gameFolder.emplace();
        m_game = std::make_unique<drive::Driver>(
            drive::DriverOptions{.dataFolder = m_gameFolder->Path(), .serverCa = authorities});
        m_game->OnStarting.Add(this, [this] {
            engine::Global<engine::Diagnostics>().OnMessage.Add(
                this, [this](engine::Severity, std::string_view message) { m_log << message << '\n'; });
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<LocalOnlineServer>(LocalOnlineServer::Options{
                    .serverUrl = m_server->Url(),
                    .secretsPath = server::test::WriteTestSecrets(m_folder.Path()),
                }));
        });
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
    }

    std::string Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(*m_game, in, "script", out);
        return out.str();
    }

    /// Plays while real time passes, as the server needs it to, until `done` or the wall clock's limit.
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            m_game->Frames();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    static auto Online() { return ManagerCollection::Get<OnlineServiceManager>(); }

    /// One whole number that the query reads from the server's store, or nothing when it finds no row.
    std::optional<std::int64_t> Stored(const std::string& query, std::int64_t user) const {
        const auto store = server::sql::Connect(server::sql::Location{
            server::sql::Backend::Sqlite, m_server->DataDir() + "/" + server::ServerFolder::STORE_FILE});
        server::sql::Statement& statement = store->Prepare(query);
        if (query.find('?') != std::string::npos) {
            statement.Bind(1, user);
        }
        std::optional<std::int64_t> value;
        if (statement.Step()) {
            value = statement.Int(0);
        }
        statement.Reset();
        return value;
    }

    TemporaryFolder m_folder;
    std::optional<TemporaryFolder> m_gameFolder;
    Authority m_authority{m_folder.Path(), "authority"};
    Authority m_other{m_folder.Path(), "other"};
    std::unique_ptr<server::test::ServerProcess> m_server;
    std::unique_ptr<drive::Driver> m_game;
    std::ostringstream m_log;
};

TEST_F(HttpsGameTest, AGameThatTrustsTheServersAuthorityLogsInLoadsAndSavesItsDungeon) {
    StartGame(m_authority.Certificate());
    const auto online = Online();
    ASSERT_TRUE(PlayUntil([&] { return online->LoggedIntoTessix() && online->IsDedicatedServerConnected(); }))
        << m_log.str();
    const std::int64_t account = online->CurrentTessixUser()->TessixID();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM users WHERE id = ?", account), 1);

    // Joining a school sends the dungeon, which the server keeps for those who raid it.
    Play(R"(tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button
unlock PvPRaids
tap BottomBar/Content/Buttons/Raids
wait-for FactionSelect/Panel/Stage/Tiger/Select
tap FactionSelect/Panel/Stage/Tiger/Select
wait-for FactionSelect/Panel/Stage/Tiger/Join
tap FactionSelect/Panel/Stage/Tiger/Join
wait-for FactionSelect/Panel/Joined
tap FactionSelect/Panel/Joined
wait-gone FactionSelect)");
    EXPECT_TRUE(PlayUntil([&] {
        return Stored("SELECT faction FROM game_players WHERE user_id = ?", account) ==
               static_cast<std::int64_t>(game::Faction::Tiger);
    })) << m_log.str();

    // Started again, it logs in to the same account from what it kept.
    m_game->Close();
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([&] { return Online()->IsDedicatedServerConnected(); })) << m_log.str();
    EXPECT_EQ(Online()->CurrentTessixUser()->TessixID(), account);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM users", 0), 1);
}

TEST_F(HttpsGameTest, AGameThatCannotVerifyTheServerSaysWhyAndPlaysOffline) {
    struct Case {
        const char* name;
        const Authority* trusted;
        /// The names that the server's certificate is for.
        const char* names;
        /// What the refusal says.
        const char* reason;
    };
    for (const Case& refused : {
             Case{"given none", nullptr, "IP:127.0.0.1,DNS:localhost", "certificate"},
             Case{"given another authority", &m_other, "IP:127.0.0.1,DNS:localhost", "certificate"},
             // Trusting the authority does not make its certificate good for any name.
             Case{"a certificate for another name", &m_authority, "DNS:elsewhere.example", "host name"},
         }) {
        SCOPED_TRACE(refused.name);
        ASSERT_NO_FATAL_FAILURE(StartServer(refused.names));
        m_log.str({});
        StartGame(refused.trusted ? refused.trusted->Certificate() : std::string());
        const std::string refusal = "The secure connection to " + m_server->Url() + " failed: ";
        ASSERT_TRUE(PlayUntil([&] { return m_log.str().find(refusal) != std::string::npos; })) << m_log.str();
        const std::string log = m_log.str();
        EXPECT_NE(log.find(refused.reason, log.find(refusal)), std::string::npos) << log;
        // The client tries its handshake again every few seconds of play, and the player is told once.
        Play("wait 25");
        EXPECT_EQ(m_log.str().find(refusal, log.find(refusal) + 1), std::string::npos) << m_log.str();
        EXPECT_FALSE(Online()->LoggedIntoTessix());
        EXPECT_EQ(Stored("SELECT COUNT(*) FROM users", 0), 0) << "no account was made";
        // Nothing waits on the server: the dungeon answers taps.
        Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
        m_game->Close();
        m_game.reset();
    }
}

} // namespace
} // namespace vusk::desktop
