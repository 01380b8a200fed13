/*
 * Plays two games in turn against one real server process to see matchmaking from end to end. The
 * first player joins the Tiger faction, saves a defence and leaves; the second, a Crane with its
 * own data folder, starts matchmaking from the debug menu and must find the first. The result is
 * checked twice, in the labels on the screen and in the data behind them.
 */
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "programs/drive/Script.h"
#include "server/ServerProcess.h"
#include "support/GameTest.h"

#include <sstream>

namespace vusk::game {
namespace {

/// The raiding tab of the developers' menu asks the real server to matchmake and shows whom each pass weighed.
class MatchmakingPassesTest : public test::GameTest {
protected:
    // The server is started before any game, because ProvideServer reads its address when
    // OnStarting fires. A fatal ASSERT cannot be used in a constructor, so a server that is not
    // ready is recorded as a failure with its log.
    MatchmakingPassesTest() {
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path());
        EXPECT_TRUE(m_server->WaitReady()) << m_server->Log();
        m_game.OnStarting.Add(this, [this] { ProvideServer(); });
    }

    // Runs for both games, giving each its own client of the same server; that shared server is
    // how the Crane can find the Tiger.
    void ProvideServer() {
        engine::Engine::Current().Provide<platform::IOnlineServer>(
            std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                .serverUrl = m_server->Url(),
                .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
            }));
    }

    // Plays a script on the given driver, which the second game needs since it is not m_game. The
    // script's output is discarded.
    static void PlayOn(drive::Driver& driver, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(driver, in, "script", out);
    }

    static void WaitOnline(drive::Driver& driver) {
        driver.WaitUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->IsDedicatedServerConnected(); },
                         "the game server's log-in", 30);
    }

    // The folder is declared before the process that uses it, so it is created first and removed
    // only after the process object is gone.
    server::test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
};

TEST_F(MatchmakingPassesTest, TheRaidingTabShowsWhomEachPassOfTheServersSearchWeighed) {
    // A Tiger's defence goes to the server.
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll\nwin common_goblin_guard");
    WaitOnline(m_game);
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play("unlock PvPRaids\nshow Interface DefenseSetupUI\nwait 1\ntap DefenseSetupUI/Panel/Buttons/Fill\nwait 3\n"
         "tap DefenseSetupUI/Panel/Buttons/Done\nwait 2\nback\nwait 20");
    // The id is read while the Tiger's game is still the loaded one; it is what the Crane's search
    // must return.
    const std::int64_t tiger = App::LoadedTessixID();
    ASSERT_GT(tiger, 0);
    // Managers and engine are reached through static calls, so the first game is closed before
    // another one starts.
    m_game.Close();

    // A Crane, on a device of its own, asks from the menu.
    test::TemporaryFolder otherFolder;
    drive::Driver crane({.dataFolder = otherFolder.Path()});
    crane.OnStarting.Add(this, [this] { ProvideServer(); });
    PlayOn(crane, "wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll");
    WaitOnline(crane);
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    // The menu's matchmaking is tapped only once the tournament has arrived.
    crane.WaitUntil([] { return PVPAttackRaidManager::Tournaments()->HasEvent(); }, "the tournament");
    // The candidates are folded away until Toggle is tapped, so they must be absent before the tap
    // and show the Tiger's id after it.
    PlayOn(crane, "debug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Raids\nwait 1\ntap DebugMenu/Panel/Tabs/Raids\n"
                  "tap Raids/Viewport/Content/Experience/Match\nwait-for Raids/Viewport/Content/Pass1 30\n"
                  "expect-exactly Pass0/Head/Type \"All Users in range\"\n"
                  "expect-exactly Pass1/Head/Type \"Valid Users in range\"\n"
                  "expect-exactly Pass0/Head/Opponents \"Opponents: 1\"\n"
                  "expect-no Pass0/Content/Candidates\n"
                  "tap Pass0/Head/Toggle\n"
                  "expect Pass0/Content/Candidates \"ID " +
                      std::to_string(tiger) + "\"");
    const auto& passes = PVPAttackRaidManager::Instance()->CurrentOpponents().Debug_Considered;
    // Both sizes are asserted because the lines below index the passes and take the front of the
    // first.
    ASSERT_EQ(passes.size(), 2U);
    ASSERT_EQ(passes[0].size(), 1U);
    EXPECT_EQ(passes[0].front().id, tiger);
    EXPECT_TRUE(passes[0].front().u) << "a candidate comes with its dungeon";
    crane.Close();
}

} // namespace
} // namespace vusk::game
