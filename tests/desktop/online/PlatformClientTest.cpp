#include "base/Json.h"
#include "desktop/TemporaryFolder.h"
#include "desktop/services/CurlHttp.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/device/IClock.h"
#include "platform/INetworkConnectivity.h"
#include "support/EngineTest.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/TessixManager.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vusk::desktop {
namespace {

using namespace std::chrono_literals;
using Vorlan::Tessix::Request;
using Vorlan::Tessix::TessixManager;

struct Connected final : platform::INetworkConnectivity {
    bool IsConnected() override { return true; }
};

/// The processes whose command line names the folder: the servers that a test started there.
std::vector<pid_t> ProcessesNaming(const std::string& folder) {
    std::vector<pid_t> found;
    // Processes come and go while the list is read: one that has gone is skipped.
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::string words;
        try {
            std::ifstream file(entry->path() / "cmdline");
            words.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            // The process ended between the listing and the reading.
            continue;
        }
        if (words.find(folder + '\0') != std::string::npos) {
            found.push_back(static_cast<pid_t>(std::stol(name)));
        }
    }
    return found;
}

/// The client alone, without the services that the game's list would build.
constexpr const char* CORE_ONLY = R"(TessixManager: {servicesUsed: [{service: None, version: "0"}]})";

/// A game's engine with the desktop's HTTP, against a server folder of the test's own.
class PlatformClientTest : public test::EngineTest {
protected:
    PlatformClientTest() {
        Vorlan::RegisterTessixTypes(m_engine->Types());
        m_engine->Provide<platform::IHttp>(std::make_shared<CurlHttp>());
        m_engine->Provide<platform::INetworkConnectivity>(std::make_shared<Connected>());
        Vorlan::NetworkState::Instance();
    }

    ~PlatformClientTest() override {
        // The server was started detached, as the game starts it: end it by its id.
        for (const pid_t server : ProcessesNaming(m_serverFolder.Path())) {
            ::kill(server, SIGTERM);
        }
        for (int wait = 0; wait < 100 && !ProcessesNaming(m_serverFolder.Path()).empty(); ++wait) {
            std::this_thread::sleep_for(50ms);
        }
    }

    LocalOnlineServer::Options Options() const {
        return {.serverFolder = m_serverFolder.Path(),
                .serverProgram = VUSK_SERVER_PROGRAM,
                .secretsPath = m_settings.Path() + "/online-secrets.json",
                .shippedSecretsPath = VUSK_SHIPPED_SECRETS};
    }

    /// Runs frames while real time passes, until `done` or a few seconds have gone.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames();
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }

    TemporaryFolder m_serverFolder;
    TemporaryFolder m_settings;
};

TEST(LocalOnlineServerTest, ARunningServersFilesAreReadOnlyAsSmallRegularFiles) {
    TemporaryFolder folder;
    // This process holds the lock, as a running server would.
    const int lock = ::open((folder.Path() + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const std::string url = folder.Path() + "/url", port = folder.Path() + "/port";

    std::ofstream(port) << "8123\n";
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), "http://127.0.0.1:8123");

    // A pipe would wait for a writer that never comes, and a device would never end.
    ASSERT_EQ(::mkfifo(url.c_str(), 0600), 0);
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), "http://127.0.0.1:8123");
    std::filesystem::remove(port);
    std::filesystem::create_symlink("/dev/zero", port);
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), std::nullopt);
    ::close(lock);
}

TEST_F(PlatformClientTest, TheClientStartsTheMachinesServerAndReadsItsTime) {
    auto server = std::make_shared<LocalOnlineServer>(Options());
    std::string address;
    ASSERT_TRUE(RunUntil([&] { return !(address = server->Address()).empty(); }));
    ASSERT_TRUE(address.starts_with("http://127.0.0.1:")) << address;
    m_engine->Provide<platform::IOnlineServer>(server);

    auto& manager = *Spawn(CORE_ONLY).GetComponent<TessixManager>();
    ASSERT_TRUE(RunUntil([&] { return manager.IsReady(); }));
    EXPECT_EQ(manager.GetConnectionConfig()->ServerURL, address);

    auto time = Request::Make("/time");
    time->RequiresSession = false;
    manager.SendRequest(time);
    ASSERT_TRUE(RunUntil([&] { return time->IsComplete(); }));
    ASSERT_TRUE(time->IsSuccessful()) << time->ToString();
    const auto utc = JsonValue(*time->ResponseData())["utc"].AsInt64();
    ASSERT_TRUE(utc);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(*utc), static_cast<double>(now), 5);

    // Another game on the machine finds the same server rather than starting one.
    LocalOnlineServer other(Options());
    EXPECT_EQ(other.Address(), address);
    EXPECT_EQ(ProcessesNaming(m_serverFolder.Path()).size(), 1u);
}

TEST_F(PlatformClientTest, AServerThatRefusesTheSignatureLeavesTheClientUnready) {
    auto server = std::make_shared<LocalOnlineServer>(Options());
    ASSERT_TRUE(RunUntil([&] { return !server->Address().empty(); }));
    // The same server, but this game signs with another secret.
    class WrongSecret final : public platform::IOnlineServer {
    public:
        explicit WrongSecret(std::shared_ptr<LocalOnlineServer> real)
            : m_real(std::move(real)), m_secrets(m_real->Secrets()) {
            m_secrets.platformSecret[0] ^= 0xff;
        }
        const OnlineSecrets& Secrets() const override { return m_secrets; }
        std::string Address() override { return m_real->Address(); }

    private:
        std::shared_ptr<LocalOnlineServer> m_real;
        OnlineSecrets m_secrets;
    };
    m_engine->Provide<platform::IOnlineServer>(std::make_shared<WrongSecret>(server));
    auto& manager = *Spawn(CORE_ONLY).GetComponent<TessixManager>();
    int handshakes = 0;
    std::optional<Vorlan::Tessix::Error> refusal;
    manager.AddErrorHandler(Vorlan::Tessix::Error::Unknown, [&](Request& request) {
        ++handshakes;
        refusal = request.Status()->TessixError;
    });
    ASSERT_TRUE(RunUntil([&] { return handshakes > 0; }));
    EXPECT_EQ(refusal, Vorlan::Tessix::Error::Unknown);
    EXPECT_FALSE(manager.IsReady());
}

TEST(LocalOnlineServerTest, AServerCountsOnlyWhileItHoldsItsLock) {
    TemporaryFolder folder;
    const auto write = [&](const char* name, const char* text) { std::ofstream(folder.Path() + "/" + name) << text; };
    write("lock", "");
    write("port", "41234\n");
    // A killed server leaves its files behind.
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), std::nullopt);

    const int lock = ::open((folder.Path() + "/lock").c_str(), O_RDWR);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), "http://127.0.0.1:41234");
    write("port", "41234/../x");
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), std::nullopt);
    write("url", "https://vusk.example:8443\n");
    EXPECT_EQ(LocalOnlineServer::FindRunning(folder.Path()), "https://vusk.example:8443");
    ::close(lock);
}

TEST(LocalOnlineServerTest, WithNoServerToStartTheGameWaitsForNothing) {
    TemporaryFolder folder;
    const auto start = std::chrono::steady_clock::now();
    LocalOnlineServer server({.serverFolder = folder.Path() + "/server",
                              .serverProgram = folder.Path() + "/missing/vusk-server",
                              .secretsPath = folder.Path() + "/online-secrets.json",
                              .shippedSecretsPath = VUSK_SHIPPED_SECRETS});
    EXPECT_EQ(server.Address(), "");
    EXPECT_EQ(server.Address(), "");
    // Waiting for a server to come up would take seconds; the bound leaves room for a loaded, instrumented build.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(server.Secrets().platformAppKey.empty());
}

TEST(CurlHttpTest, ItSendsOnlyWhereNobodyCanListenAndNeverFinishesInsideTheCall) {
    CurlHttp http;
    const auto refused = http.Post("http://platform.example/handshake", {}, "{}");
    EXPECT_FALSE(refused->IsDone());
    http.Poll();
    EXPECT_TRUE(refused->IsDone());
    EXPECT_FALSE(refused->Error().empty());
}

/// A socket on a free loopback port, which takes a connection and says nothing of its own accord.
class LoopbackListener {
public:
    LoopbackListener() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 1) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener() { ::close(m_socket); }

    int Socket() const { return m_socket; }
    /// Zero when no port could be had.
    int Port() const { return m_port; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

private:
    int m_socket;
    int m_port = 0;
};

TEST(CurlHttpTest, ADownloadThatStallsFails) {
    // It takes the connection and never says a word.
    const LoopbackListener listener;
    ASSERT_NE(listener.Port(), 0);

    CurlHttp http;
    const auto start = std::chrono::steady_clock::now();
    const auto download = http.Get(listener.Url("/data.bundle"), {}, 1);
    while (!download->IsDone() && std::chrono::steady_clock::now() - start < 10s) {
        http.Poll();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(download->IsDone());
    EXPECT_FALSE(download->Error().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

double ThreadProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The window waits for its next frame in this: a reply must end the wait as soon as it is in, a wait with nothing on
// the wire must last to its deadline, and neither may spin.
TEST(CurlHttpTest, AWaitForAReplyEndsWhenItComesAndSleepsUntilThen) {
    static constexpr auto HOLD = 300ms;
    // A loopback server that answers its one request after HOLD.
    const LoopbackListener listener;
    ASSERT_NE(listener.Port(), 0);
    std::thread server([socket = listener.Socket()] {
        const int connection = ::accept(socket, nullptr, nullptr);
        char request[4096];
        [[maybe_unused]] const auto read = ::read(connection, request, sizeof request);
        std::this_thread::sleep_for(HOLD);
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        [[maybe_unused]] const auto written = ::write(connection, reply.data(), reply.size());
        ::close(connection);
    });

    CurlHttp http;
    const auto transfer = http.Post(listener.Url("/time"), {}, "{}");
    const auto start = std::chrono::steady_clock::now();
    const double processorAtStart = ThreadProcessorMilliseconds();
    bool woken = false;
    // Waking for a connection made or a request sent is allowed; only the reply ends the waiting.
    while (!transfer->IsDone() && std::chrono::steady_clock::now() - start < 10s) {
        woken = http.WaitForReply(start + 10s);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    const double processor = ThreadProcessorMilliseconds() - processorAtStart;
    server.join();
    EXPECT_TRUE(woken);
    EXPECT_EQ(transfer->Error(), "");
    EXPECT_EQ(transfer->Text(), "{}");
    EXPECT_GE(waited, HOLD);
    EXPECT_LT(waited, 5s);
    // A loop that polled instead of sleeping would spend most of the hold.
    EXPECT_LT(processor, 50.0);

    // With nothing on the wire it is a plain sleep to the deadline; a transfer refused on the device counts as one
    // that has finished.
    http.Poll();
    const auto deadline = std::chrono::steady_clock::now() + 100ms;
    EXPECT_FALSE(http.WaitForReply(deadline));
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
    const auto refused = http.Post("http://platform.example/time", {}, "{}");
    EXPECT_TRUE(http.WaitForReply(std::chrono::steady_clock::now() + 10s));
    EXPECT_TRUE(refused->IsDone());
}

} // namespace
} // namespace vusk::desktop
