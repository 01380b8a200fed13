#include "LongRuns.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Monkey.h"
#include "programs/drive/Script.h"
#include "server/ServerProcess.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

namespace vusk::game {
namespace {

using vusk::test::FromEnvironment;

/// Stops, pauses, kills and starts again the real server at random moments, on one port and one store, from a thread
/// of its own while the game plays. It leaves the server running when it ends.
class ServerTroubles {
public:
    ServerTroubles(const std::string& folder, std::uint64_t seed) : m_folder(folder), m_dice(seed) {
        // A process group that loses its last parent outside it while one of its members is stopped gets a hangup,
        // which would end a paused server, as when the shell that started a long run in the background goes away.
        // The servers inherit the ignored signal.
        std::signal(SIGHUP, SIG_IGN);
        Start("127.0.0.1:0");
        m_listen = "127.0.0.1:" + std::to_string(m_server->Port());
    }

    ~ServerTroubles() { Finish(); }

    const std::string& Url() const { return m_url; }

    void Begin() {
        m_thread = std::thread([this] { Run(); });
    }

    /// Ends the troubles with the server up and listening, and tells how many of each kind there were.
    std::string Finish() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
        std::ostringstream counts;
        counts << m_stops << " stops, " << m_pauses << " pauses, " << m_kills << " kills";
        return counts.str();
    }

    /// What went wrong with the server itself: it did not come back, or ended by a fault of its own.
    std::string Fault() const {
        std::lock_guard lock(m_mutex);
        return m_fault;
    }

    std::string Log() const { return m_server ? m_server->Log() : std::string(); }

private:
    void Start(const std::string& listen) {
        // A port that a killed server held can take a moment to be free again.
        std::string lastLog;
        for (int attempt = 0; attempt < 50; ++attempt) {
            m_server =
                std::make_unique<server::test::ServerProcess>(m_folder, std::vector<std::string>{"--listen", listen});
            if (m_server->WaitReady()) {
                m_url = m_server->Url();
                return;
            }
            lastLog = m_server->Log();
            m_server.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::lock_guard lock(m_mutex);
        m_fault = "the server did not start again on " + listen + "; the last try said: " + lastLog;
    }

    /// Waits that many seconds, and tells whether the troubles are to go on.
    bool Sleep(double seconds) {
        std::unique_lock lock(m_mutex);
        return !m_wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_finished; });
    }

    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_dice); }

    void Ended(int status, int expected) {
        if (status != expected) {
            std::lock_guard lock(m_mutex);
            m_fault = "the server ended with " + std::to_string(status) + " instead of " + std::to_string(expected) +
                      ": " + m_server->Log();
        }
    }

    void Run() {
        while (Sleep(Between(1, 6)) && Fault().empty()) {
            switch (std::uniform_int_distribution<int>(0, 2)(m_dice)) {
            case 0: // stopped as its owner would, and started again a little later
                ++m_stops;
                Ended(m_server->Signal(SIGTERM), 0);
                Sleep(Between(0.5, 8));
                Start(m_listen);
                break;
            case 1: // hanging, then going on where it stood
                ++m_pauses;
                m_server->Pause();
                Sleep(Between(0.5, 8));
                m_server->Resume();
                break;
            default: // killed, and started again at once
                ++m_kills;
                Ended(m_server->Signal(SIGKILL), 128 + SIGKILL);
                Start(m_listen);
                break;
            }
        }
        if (m_server) {
            m_server->Resume();
        }
    }

    std::string m_folder;
    std::mt19937_64 m_dice;
    std::unique_ptr<server::test::ServerProcess> m_server;
    std::string m_listen;
    std::string m_url;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::string m_fault;
    int m_stops = 0;
    int m_pauses = 0;
    int m_kills = 0;
};

/// The random taps of the monkey's play scripts, from a new game and from a rich one, with the real server in trouble
/// all along. The run's seed and length come from VUSK_MONKEY_SEED and VUSK_MONKEY_STEPS, for the long runs.
class MonkeyOnlineTest : public testing::TestWithParam<std::string>, public Tracked {
protected:
    /// The lines of the play script before its monkey, and those after it.
    static std::pair<std::string, std::string> Script(const std::string& start) {
        std::ifstream file(std::string(VUSK_PLAY_SCRIPTS) + "/monkey/" + start + ".play");
        std::string before;
        std::string after;
        bool seenMonkey = false;
        for (std::string line; std::getline(file, line);) {
            if (std::regex_match(line, std::regex("monkey [0-9]+"))) {
                seenMonkey = true;
            } else {
                (seenMonkey ? after : before) += line + '\n';
            }
        }
        EXPECT_TRUE(seenMonkey) << "no monkey in " << start;
        return {before, after};
    }

    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(m_game, in, "script", out);
    }

    test::TemporaryFolder m_dataFolder;
    test::TemporaryFolder m_serverFolder;
    const std::uint64_t m_seed = static_cast<std::uint64_t>(FromEnvironment("VUSK_MONKEY_SEED", 1));
    const int m_steps = FromEnvironment("VUSK_MONKEY_STEPS", 400);
    // Nothing reads the pictures, such as a saved game's cover, and drawing them took a tenth of a sanitized run.
    drive::Driver m_game{{.dataFolder = m_dataFolder.Path(), .seed = m_seed, .drawsPictures = false}};
};

TEST_P(MonkeyOnlineTest, RandomPlayWhileTheServerStopsHangsAndComesBackEndsInADungeonThatListens) {
    ServerTroubles troubles(m_serverFolder.Path(), m_seed);
    ASSERT_TRUE(troubles.Fault().empty()) << troubles.Fault();
    m_game.OnStarting.Add(this, [this, url = troubles.Url()] {
        engine::Engine::Current().Provide<platform::IOnlineServer>(
            std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                .serverUrl = url,
                .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
            }));
    });
    const auto [before, after] = Script(GetParam());
    Play(before);

    troubles.Begin();
    // A long run tells how far it has come, which is what a run cut short still shows.
    drive::RunMonkey(m_game, m_steps, std::cout);
    const std::string counts = troubles.Finish();
    ASSERT_TRUE(troubles.Fault().empty()) << troubles.Fault();

    // The monkey has already found the dungeon listening. With the server back the game is online again, and the
    // settings still open and close.
    m_game.WaitUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->IsDedicatedServerConnected(); },
                     "the game server's log-in after the troubles", 120);
    Play(after);
    std::cout << GetParam() << " seed " << m_seed << ", " << m_steps << " steps: " << counts << '\n';
    m_game.Close();
}

INSTANTIATE_TEST_SUITE_P(Starts, MonkeyOnlineTest, testing::Values("NewGame", "RichGame"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace vusk::game
