#include "programs/sim/LocalServer.h"
#include "base/Json.h"
#include "base/OnlineSecrets.h"
#include "desktop/ContentFolders.h"
#include "desktop/TemporaryFolder.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "platform/IHttp.h"
#include "programs/drive/Driver.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vusk::sim {
namespace {

constexpr std::int64_t START = 1'767'268'800;

/// The server of a run, with its folder.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string secrets = m_folder.Path() + "/online-secrets.json";
        LoadOnlineSecrets(secrets, desktop::ContentFolders::Find().content + "/online/secrets.json");
        m_server = std::make_unique<LocalServer>(m_folder.Path(), secrets, START);
    }

    /// What `vusk-server status` says of the run's server.
    JsonValue Status() { return Status(m_folder.Path() + "/server"); }
    static JsonValue Status(const std::string& serverFolder) {
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vusk-server").string();
        FILE* pipe = ::popen((program + " --data-dir " + serverFolder + " status").c_str(), "r");
        std::string text;
        char buffer[512];
        for (std::size_t read = 0; pipe && (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, read);
        }
        if (pipe) {
            ::pclose(pipe);
        }
        return JSON::Deserialise(text);
    }

    desktop::TemporaryFolder m_folder;
    std::unique_ptr<LocalServer> m_server;
};

// The server's clock stands at the run's moment and goes on by the game's seconds alone, whatever the time that
// passes meanwhile, a minute at a time.
TEST_F(LocalServerTest, TheServersClockStandsAtTheRunsMomentAndMovesByTheGamesSeconds) {
    const JsonValue status = Status();
    EXPECT_EQ(status["stands"].AsBool(), true) << JSON::Serialise(status);
    EXPECT_EQ(status["utc"].AsInt64(), START);
    m_server->Follow(59.5);
    EXPECT_EQ(Status()["utc"].AsInt64(), START) << "less than a minute is left for the next move";
    m_server->Follow(3600.7);
    EXPECT_EQ(Status()["utc"].AsInt64(), START + 3600);
}

// A run whose server was ended from outside stops at the next move of the clock with why, rather than crawl on.
TEST_F(LocalServerTest, ARunWhoseServerHasEndedStopsWithWhy) {
    const auto pid = Status()["pid"].AsInt64();
    ASSERT_TRUE(pid);
    ASSERT_EQ(::kill(static_cast<pid_t>(*pid), SIGKILL), 0);
    try {
        m_server->Follow(120);
        ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr("ended by signal 9"));
    }
}

// A run killed from outside, with no chance to end its server, leaves none running.
TEST_F(LocalServerTest, ARunKilledFromOutsideTakesItsServerWithIt) {
    const std::string folder = m_folder.Path() + "/killed";
    std::filesystem::create_directories(folder);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
        ::close(ready[0]);
        try {
            const LocalServer server(folder, m_folder.Path() + "/online-secrets.json", START);
            const char started = 1;
            if (::write(ready[1], &started, 1) == 1) {
                ::pause();
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char started = 0;
    const bool hasStarted = ::read(ready[0], &started, 1) == 1;
    ::close(ready[0]);
    const bool wasRunning = desktop::LocalOnlineServer::FindRunning(folder + "/server").has_value();
    const std::optional<std::int64_t> server = Status(folder + "/server")["pid"].AsInt64();
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
    ASSERT_TRUE(hasStarted && wasRunning) << "the run's server did not start";
    bool ended = false;
    for (int wait = 0; wait < 100 && !ended; ++wait) {
        ended = !desktop::LocalOnlineServer::FindRunning(folder + "/server");
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    EXPECT_TRUE(ended) << "the server ran on ten seconds after its run was killed";
    if (!ended && server) {
        ::kill(static_cast<pid_t>(*server), SIGKILL);
    }
}

// A run that awaits its replies takes them in between frames only. However soon the server answers, the game's own
// polls in the middle of a frame see nothing come: otherwise a frame that a loaded machine makes last longer would
// read some replies a frame earlier than on an idle machine, and the run would play another course.
TEST_F(LocalServerTest, ARunThatAwaitsItsRepliesTakesThemInOnlyBetweenFrames) {
    const desktop::TemporaryFolder gameFolder;
    drive::Driver game({.dataFolder = gameFolder.Path(), .drawsPictures = false, .awaitsReplies = true});
    game.StartEmpty();
    auto& http = engine::Service<platform::IHttp>();
    const std::shared_ptr<platform::IHttpTransfer> transfer = http.Get(m_server->Url() + "/");
    for (int poll = 0; poll < 50 && !transfer->IsDone(); ++poll) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(transfer->IsDone()) << "the reply came in the middle of a frame";
    game.Frames();
    EXPECT_TRUE(transfer->IsDone()) << "the next frame began without the reply";
}

} // namespace
} // namespace vusk::sim
