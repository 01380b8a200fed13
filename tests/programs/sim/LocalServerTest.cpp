#include "programs/sim/LocalServer.h"
#include "base/Json.h"
#include "base/OnlineSecrets.h"
#include "desktop/ContentFolders.h"
#include "desktop/TemporaryFolder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gmock/gmock.h>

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
    JsonValue Status() {
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vusk-server").string();
        FILE* pipe = ::popen((program + " --data-dir " + m_folder.Path() + "/server status").c_str(), "r");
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

} // namespace
} // namespace vusk::sim
