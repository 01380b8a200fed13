#pragma once

#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/GameTest.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace vusk::game::test {

/// The game against a real server of the test's own, on a loopback port, started before the game and ended after.
class OnlinePvPTest : public vusk::test::GameTest {
protected:
    OnlinePvPTest() {
        EXPECT_TRUE(m_server->WaitReady()) << m_server->Log();
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_server->Url(),
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
    }

    /// Plays while real time passes, as the server needs it to, until `done` or the wall clock's limit.
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            m_game.Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// Starts the game and waits until both servers have logged the player in.
    void LogIn() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        ASSERT_TRUE(PlayUntil([&] { return online->LoggedIntoTessix() && online->IsDedicatedServerConnected(); }));
    }

    /// With VUSK_SCREENSHOTS set, a picture of the screen in that folder, to be judged by eye.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("VUSK_SCREENSHOTS")) {
            Play("wait 1\nscreenshot " + std::string(folder) + "/" + name + ".png");
        }
    }

    server::test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server =
        std::make_unique<server::test::ServerProcess>(m_serverFolder.Path());
};

} // namespace vusk::game::test
