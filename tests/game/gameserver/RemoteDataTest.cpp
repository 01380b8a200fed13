/*
 * Runs the game against a real server process whose content folder is a private copy with two
 * files edited, and checks that the game takes the served values and still has them after a
 * restart without the server. The fixture copies the content and registers a start handler that
 * gives the game its online service. The order matters: a test edits the copy, starts the server
 * on it and stores its URL before the game starts, because the start handler reads that URL.
 */
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteSettingsManager.h"
#include "server/ServerProcess.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"

#include <filesystem>
#include <fstream>

namespace vusk::game {
namespace {

namespace fs = std::filesystem;

/// The game against the real server, which serves a copy of the game's content with one table changed.
class RemoteDataTest : public test::GameTest {
protected:
    RemoteDataTest() {
        fs::create_directories(m_content);
        for (const char* folder : {"data", "strings", "online"}) {
            fs::copy(fs::path(VUSK_CONTENT_DIR) / folder, fs::path(m_content) / folder, fs::copy_options::recursive);
        }
        // The handler reads m_url when the game starts, not here, where no server exists yet. A
        // test has to fill m_url before its first Play.
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_url,
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
    }

    // Replaces the first occurrence of from and leaves later ones alone. A text that is not found
    // fails the test, so a reworded content file cannot leave the table silently unchanged.
    void Change(const std::string& relative, const std::string& from, const std::string& to) {
        const fs::path path = fs::path(m_content) / relative;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << text;
    }

    static bool SavesBackups() {
        return ManagerCollection::Get<RemoteSettingsManager>()->GetRemoteSettings().Settings().IsSavingProfileBackup();
    }

    // Declared first because m_content is built from its path. It is also destroyed after
    // m_server, so the folder outlives the process that works in it.
    server::test::TemporaryFolder m_serverFolder;
    std::string m_content = m_serverFolder.Path() + "/content";
    std::unique_ptr<server::test::ServerProcess> m_server;
    std::string m_url;
};

TEST_F(RemoteDataTest, AChangedTableOrTextChangesTheGameAndStaysSoWithoutTheServer) {
    Change("data/app/RemoteSettings.yaml", "saveProfileBackup: true", "saveProfileBackup: false");
    Change("strings/settings/en.yaml", "SETTINGS_TITLE: Settings", "SETTINGS_TITLE: Operators' settings");
    m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path(),
                                                             std::vector<std::string>{"--content", m_content});
    ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
    m_url = m_server->Url();

    Play("wait-ready");
    EXPECT_EQ(ManagerCollection::Get<OnlineServiceManager>()->State(), OnlineServiceManager::OnlineState::Online);
    EXPECT_FALSE(SavesBackups()) << "the served table, not the built-in one";
    EXPECT_EQ(Vorlan::Localisation::Translate("SETTINGS_TITLE"), "Operators' settings");

    // The server goes; the game starts again, offline, with the tables it kept.
    m_server.reset();
    // The built-in table still says true for the backup, so the false read below can come only
    // from what the game stored while it was online.
    Restart();
    Play("wait-ready");
    EXPECT_NE(ManagerCollection::Get<OnlineServiceManager>()->State(), OnlineServiceManager::OnlineState::Online);
    EXPECT_FALSE(SavesBackups());
    EXPECT_EQ(Vorlan::Localisation::Translate("SETTINGS_TITLE"), "Operators' settings");
    Play("open Settings\nexpect-exactly Settings/Panel/Ribbon/Title \"Operators' settings\"\nback");
}

} // namespace
} // namespace vusk::game
