#pragma once

#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/GameTest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace vusk::game::test {

/// The real game beside the real server, which the test starts when it likes on a loopback port of its own, ends
/// when it likes and may start again on the same port: the game is told of that address each time it starts.
class OnlineGameTest : public vusk::test::GameTest {
protected:
    OnlineGameTest() { TellOfTheServer(m_game); }

    /// Has the game find the test's server when it starts.
    void TellOfTheServer(drive::Driver& game) {
        game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = Address(),
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    /// The server, with `flags` after the usual ones.
    void StartServer(std::vector<std::string> flags = {}) {
        flags.insert(flags.begin(), {"--listen", "127.0.0.1:" + std::to_string(m_port), "--idle-exit", "0"});
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path(), std::move(flags));
    }
    /// Ends the server with the signal, and waits until it has gone.
    void EndServer(int signal) {
        m_server->Signal(signal);
        m_server.reset();
    }
    /// Waits, by the wall clock, until the server has said where it listens: the game's time runs far faster.
    bool ServerListens() const { return m_server && m_server->WaitReady(); }
    /// `vusk-server --data-dir FOLDER WORDS…`, to its end; gives its exit status.
    int Admin(const std::vector<std::string>& words) const { return m_server->Command(words); }

    /// Plays while real time passes, as the server needs it to, until `done` or the wall clock's limit.
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        return PlayUntil(m_game, done, limit);
    }
    static bool PlayUntil(drive::Driver& game, const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            game.Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// Whether the platform and the game server have both logged the player in.
    static bool LoggedInToBoth() {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return online->LoggedIntoTessix() && online->IsDedicatedServerConnected();
    }

    vusk::test::TemporaryFolder m_serverFolder;
    int m_port = FreeLoopbackPort();
    std::unique_ptr<server::test::ServerProcess> m_server;

private:
    static int FreeLoopbackPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }
};

} // namespace vusk::game::test
