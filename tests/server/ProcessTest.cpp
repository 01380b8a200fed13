/*
 * Starts real server processes in a temporary folder and checks them from outside, over HTTP, over
 * raw sockets and through the server's own commands. The first fixture repeats its tests for
 * SQLite and PostgreSQL and passes the store to the server as flags; the second runs its tests
 * without a database flag. A test usually starts a server, waits until it is ready, sends signed
 * envelopes and then ends it by signal, because the exit status is part of what is checked. Two
 * helpers reduce an answer to its time or its error code, which is how the tests tell a served
 * request from a refused one.
 */
#include "ServerProcess.h"
#include "server/Clock.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vusk::server {
namespace {

using test::Envelopes;
using test::ServerProcess;
using test::TemporaryFolder;
using test::TestStore;

/// A raw connection to the server, for clients that misbehave.
class RawClient {
public:
    // A failed connect is not reported here. It is kept in m_connected and shows up as a false
    // result from the first Send.
    explicit RawClient(int port) : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // The object owns its descriptor. Lists of clients hold unique_ptr for that reason: a copy
    // would close the same descriptor twice.
    ~RawClient() { ::close(m_socket); }

    bool Send(std::string_view text) {
        // MSG_NOSIGNAL matters because the server may have hung up already; without it the write
        // could raise SIGPIPE and end the whole test program. A partial write is not continued but
        // counts as failure.
        return m_connected && ::send(m_socket, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }
    /// Tells the server that nothing more will be sent, and goes on reading.
    void EndSending() { ::shutdown(m_socket, SHUT_WR); }
    /// Whether the server hung up within the time, reading whatever it sent before.
    bool ClosedWithin(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{m_socket, POLLIN, 0};
            // Waiting in slices of 50 ms lets the loop look at the deadline again, so a call can
            // overrun its limit by about one slice.
            if (::poll(&waiting, 1, 50) > 0) {
                const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
                // Zero is an orderly end and a negative result an error such as a reset. Both mean
                // that the connection is gone.
                if (got <= 0) {
                    return true;
                }
                // Bytes add up over calls and are kept after the hang-up, so a test can call
                // ClosedWithin first and then examine the whole answer.
                m_received.append(buffer, std::size_t(got));
            }
        }
        return false;
    }
    const std::string& Received() const { return m_received; }

private:
    int m_socket;
    bool m_connected = false;
    std::string m_received;
};

// The tests read an empty result as "not served", so this doubles as the check that a request
// succeeded.
std::optional<std::int64_t> Utc(const HttpClient::Result& result) {
    return JSON::Deserialise(result.body)["utc"].AsInt64();
}
// An empty optional never equals a number, so comparing the result with 1000 also fails when the
// answer carries no error at all.
std::optional<int> ErrorCode(const HttpClient::Result& result) {
    return JSON::Deserialise(result.body)["error"]["code"].AsInt();
}

// Server processes are locals of the tests, so they are destroyed before the store and folder that
// they use.
class ServerProcessTest : public ::testing::TestWithParam<sql::Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        m_store = std::make_unique<TestStore>(GetParam());
    }

    // Flag and value are two separate arguments. With no database to name, no flag is passed and
    // the server chooses its store itself.
    std::vector<std::string> StoreFlags() const {
        const std::string database = m_store->DatabaseFlag();
        return database.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--database", database};
    }

    // The name picks the data folder below the temporary one: servers with different names run
    // side by side, and a restart under the same name finds the old data. Readiness is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value, so a server
    // that failed to start is still returned, with the failure recorded.
    std::unique_ptr<ServerProcess> Start(std::vector<std::string> flags = {}, const std::string& name = "server") {
        std::vector<std::string> all = StoreFlags();
        all.insert(all.end(), flags.begin(), flags.end());
        auto server = std::make_unique<ServerProcess>(m_folder.Path(), all, name);
        EXPECT_TRUE(server->WaitReady()) << server->Log();
        return server;
    }

    TemporaryFolder m_folder;
    std::unique_ptr<TestStore> m_store;
    Envelopes m_envelopes;
};

TEST_P(ServerProcessTest, ServesTimeThatFollowsTheClockCommand) {
    const std::unique_ptr<ServerProcess> server = Start();
    auto client = std::make_unique<HttpClient>(server->Url());
    const std::optional<std::int64_t> before = Utc(client->Post("/time", m_envelopes.Body()));
    ASSERT_TRUE(before) << server->Log();

    std::string output;
    EXPECT_EQ(server->Command({"clock", "+3d"}, &output), 0) << output;
    EXPECT_EQ(JSON::Deserialise(output)["offset_seconds"].AsInt(), 3 * 86400) << output;
    const std::optional<std::int64_t> moved = Utc(client->Post("/time", m_envelopes.Body()));
    ASSERT_TRUE(moved);
    EXPECT_GE(*moved - *before, 3 * 86400);
    // The difference is the offset of 259200 seconds plus whatever real time passed between the
    // two requests, for which a minute is allowed.
    EXPECT_LT(*moved - *before, 3 * 86400 + 60);

    EXPECT_EQ(server->Command({"clock", "next week"}, &output), 1);
    EXPECT_NE(output.find("a sign, a number"), std::string::npos) << output;
    EXPECT_EQ(server->Command({"clock", "reset"}), 0);
    // With the offset gone only the real seconds since the first request remain; a leftover shift
    // would show as 259200 or more.
    EXPECT_LT(*Utc(client->Post("/time", m_envelopes.Body())) - *before, 60);

    EXPECT_EQ(server->Command({"status"}, &output), 0);
    EXPECT_EQ(JSON::Deserialise(output)["store"].AsString(),
              GetParam() == sql::Backend::Postgres ? "postgresql" : "sqlite");
    EXPECT_EQ(server->Command({"keys"}, &output), 0);
    EXPECT_EQ(OnlineSecrets::Parse(output), test::TestSecrets()) << "it serves with the settings it was given";

    const JsonValue handshake = JSON::Deserialise(client->Post("/handshake", m_envelopes.Body()).body);
    EXPECT_EQ(handshake["address"].AsString(), server->Url());
    // A kept-alive connection would hold the server until it timed out.
    client.reset();
    // Status 0 means that the server handled the signal and ended by itself. A process killed by a
    // signal is reported as 128 plus the signal's number.
    EXPECT_EQ(server->Signal(SIGTERM, 3), 0) << server->Log();
}

TEST_P(ServerProcessTest, AKilledServerLosesNothingThatItAnswered) {
    std::unique_ptr<ServerProcess> server = Start();
    ASSERT_EQ(server->Command({"clock", "+1h"}), 0);

    // Four clients send as fast as they can; each request that was answered wrote its nonce.
    std::mutex mutex;
    std::vector<std::string> answered;
    std::atomic<bool> stop = false;
    std::vector<std::thread> clients;
    for (int i = 0; i < 4; ++i) {
        clients.emplace_back([&] {
            // The short timeout keeps a request that is under way at the kill from holding up the
            // join below.
            HttpClient client(server->Url(), std::chrono::seconds(2));
            while (!stop) {
                const std::string body = m_envelopes.Body();
                // Only a body whose answer arrived is recorded. A request cut off by the kill may
                // or may not have reached the store, so nothing can be demanded of it.
                if (Utc(client.Post("/time", body))) {
                    std::lock_guard lock(mutex);
                    answered.push_back(body);
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // SIGKILL cannot be caught, so the server gets no chance to write anything out on its way
    // down. The expected status is 128 + 9 = 137.
    EXPECT_EQ(server->Signal(SIGKILL), 128 + SIGKILL);
    stop = true;
    for (std::thread& client : clients) {
        client.join();
    }
    // Guards against an empty proof: with no answered requests the comparison of counts below
    // would hold trivially.
    ASSERT_GT(answered.size(), 5u);

    // The new server starts before the old object is destroyed. That works because the old process
    // has already ended, and only one server may run in a folder.
    server = Start();
    HttpClient client(server->Url());
    std::size_t kept = 0;
    for (const std::string& body : answered) {
        // Each comparison adds one when the old body is refused as a replay. A body that is served
        // again would mean that its nonce was lost.
        kept += ErrorCode(client.Post("/time", body)) == 1000;
    }
    EXPECT_EQ(kept, answered.size()) << "every answered request's nonce survived the kill";
    std::string status;
    server->Command({"status"}, &status);
    // The hour set before the kill has to survive it as well.
    EXPECT_EQ(JSON::Deserialise(status)["offset_seconds"].AsInt(), 3600);
}

// Testers who move the clock at once, from one machine or two, have every move counted, on a running clock and on one
// that stands.
TEST_P(ServerProcessTest, MovesOfTheClockMadeAtOnceAllCount) {
    const std::unique_ptr<ServerProcess> server = Start();
    constexpr int TESTERS = 6;
    constexpr int MOVES = 5;
    // Runs 6 × 5 = 30 clock commands from six threads and returns how many failed. The threads are
    // joined before the return because they count into a local variable.
    const auto moveAll = [&] {
        std::vector<std::thread> testers;
        std::atomic<int> failed = 0;
        for (int tester = 0; tester < TESTERS; ++tester) {
            testers.emplace_back([&] {
                for (int move = 0; move < MOVES; ++move) {
                    failed += server->Command({"clock", "+1m"}) != 0;
                }
            });
        }
        for (std::thread& tester : testers) {
            tester.join();
        }
        return failed.load();
    };
    ASSERT_EQ(moveAll(), 0);
    std::string output;
    ASSERT_EQ(server->Command({"status"}, &output), 0);
    // Thirty moves of a minute make 1800 seconds. If two commands read the same old offset and
    // each wrote its own sum, a move would be lost and the total would fall short.
    EXPECT_EQ(JSON::Deserialise(output)["offset_seconds"].AsInt(), TESTERS * MOVES * 60) << output;

    ASSERT_EQ(server->Command({"clock", "stand"}, &output), 0);
    // A standing clock does not advance between commands, so the final time can be compared
    // exactly, without an allowance for elapsed seconds.
    const std::optional<std::int64_t> stood = JSON::Deserialise(output)["utc"].AsInt64();
    ASSERT_TRUE(stood) << output;
    ASSERT_EQ(moveAll(), 0);
    ASSERT_EQ(server->Command({"status"}, &output), 0);
    EXPECT_EQ(JSON::Deserialise(output)["utc"].AsInt64(), *stood + TESTERS * MOVES * 60) << output;
}

TEST_P(ServerProcessTest, TwoProcessesOnOneStoreServeAlike) {
    if (GetParam() == sql::Backend::Sqlite) {
        GTEST_SKIP() << "A SQLite store belongs to one server's folder.";
    }
    // Different names give each process its own folder, while StoreFlags gives both the same
    // database.
    const std::unique_ptr<ServerProcess> first = Start({}, "first");
    const std::unique_ptr<ServerProcess> second = Start({}, "second");
    HttpClient one(first->Url());
    HttpClient two(second->Url());

    ASSERT_EQ(first->Command({"clock", "+2d"}), 0);
    const std::optional<std::int64_t> utc = Utc(two.Post("/time", m_envelopes.Body()));
    ASSERT_TRUE(utc) << second->Log();
    // The clock was moved through the first process and is read through the second. The five
    // seconds allow for time passing between the answer and this reading of the system clock.
    EXPECT_GE(*utc, SystemSeconds() + 2 * 86400 - 5);

    // A request answered by one process cannot be replayed at the other.
    const std::string body = m_envelopes.Body();
    EXPECT_TRUE(Utc(one.Post("/time", body)));
    EXPECT_EQ(ErrorCode(two.Post("/time", body)), 1000);

    // One player: an account made at one process logs in at the other, and its session serves at the first.
    JsonObject create;
    create["login"] = JsonValue(JsonObject{{"type", JsonValue("guid")}});
    const JsonValue user = JSON::Deserialise(one.Post("/user/login/create", m_envelopes.Body(create)).body)["user"];
    // The pointer leads into user, which must therefore stay alive while it is used. It is checked
    // for null and the list for emptiness before the first element is read.
    const JsonArray* services = user["services"].AsArray();
    ASSERT_TRUE(services && !services->empty()) << JSON::Serialise(user);
    JsonObject login;
    login["login"] = JsonValue(JsonObject{
        {"platform", JsonValue("android")}, {"type", JsonValue("guid")}, {"token", (*services)[0]["token"]}});
    const JsonValue loggedIn = JSON::Deserialise(two.Post("/user/login/login", m_envelopes.Body(login)).body)["login"];
    const std::optional<std::string> session = loggedIn["session_id"].AsString();
    ASSERT_TRUE(session) << JSON::Serialise(loggedIn);
    EXPECT_EQ(loggedIn["user"]["id"].AsInt64(), user["id"].AsInt64());
    JsonObject alias;
    alias["alias"] = JsonValue("TWOSERVER");
    // The session was issued by the second process and is used here at the first, so it has to be
    // found through the common store.
    EXPECT_EQ(JSON::Deserialise(one.Post("/user/alias", m_envelopes.Body(alias, session)).body)["alias"].AsString(),
              "TWOSERVER");
    EXPECT_TRUE(
        JSON::Deserialise(two.Post("/user/login/friendslist", m_envelopes.Body({}, session)).body).Find("friends"));
}

TEST_P(ServerProcessTest, CopiesOfOneRequestSentToTwoProcessesAtOnceAreServedOnce) {
    if (GetParam() == sql::Backend::Sqlite) {
        GTEST_SKIP() << "A SQLite store belongs to one server's folder.";
    }
    const std::unique_ptr<ServerProcess> first = Start({}, "first");
    const std::unique_ptr<ServerProcess> second = Start({}, "second");
    // Each body goes to a reading and a writing route at each process, all four at once, so that copies meet while
    // another's nonce is on its way to the store and not yet committed.
    constexpr int BODIES = 40;
    const char* paths[] = {"/time", "/user/login/create"};
    std::vector<std::string> bodies;
    for (int i = 0; i < BODIES; ++i) {
        JsonObject create;
        create["login"] = JsonValue(JsonObject{{"type", JsonValue("guid")}});
        bodies.push_back(m_envelopes.Body(create));
    }
    std::atomic<int> next = 0;
    // Atomics can be neither copied nor moved, so the vector gets its full size at once and must
    // not grow.
    std::vector<std::atomic<int>> served(BODIES);
    std::atomic<int> refused = 0;
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 4; ++sender) {
        senders.emplace_back([&, sender] {
            // The sender's number encodes both choices: 0 and 1 post to /time at the first and
            // second process, 2 and 3 post to /user/login/create at the first and second.
            HttpClient client((sender % 2 ? second : first)->Url());
            const char* path = paths[sender / 2];
            for (int round = 0; round < BODIES; ++round) {
                // Every sender waits for the others before each body, so that the four copies go together.
                ++next;
                // The counter only rises: round 0 opens at 4 arrivals, round 1 at 8, and so on up
                // to 160. Each sender must go through every round, since one that left the loop
                // early would keep the others spinning forever.
                while (next < 4 * (round + 1)) {
                    std::this_thread::yield();
                }
                const HttpClient::Result result = client.Post(path, bodies[std::size_t(round)]);
                if (ErrorCode(result) == 1000) {
                    ++refused;
                } else if (result.status == 200 && !ErrorCode(result)) {
                    // An answer that is neither a replay refusal nor a plain success enters
                    // neither count, so a dropped connection or another error shows up as a
                    // shortfall in the checks below.
                    ++served[std::size_t(round)];
                }
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    for (int i = 0; i < BODIES; ++i) {
        EXPECT_EQ(served[std::size_t(i)], 1) << "body " << i;
    }
    // Of the 160 requests 40 are served, one for each body, and the other three copies of each
    // make 120 refusals.
    EXPECT_EQ(refused, 3 * BODIES) << first->Log() << second->Log();
}

INSTANTIATE_TEST_SUITE_P(Server, ServerProcessTest, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

/// The checks that concern the transport, not the store, on SQLite alone.
class ServerProcessTransport : public ::testing::Test {
protected:
    TemporaryFolder m_folder;
    Envelopes m_envelopes;
};

TEST_F(ServerProcessTransport, OversizedMalformedAndSlowRequestsGetErrorsAndTheServerGoesOn) {
    // The client timeout is set so that the half-sent requests below are cut off within the time
    // that the test waits for them.
    ServerProcess server(m_folder.Path(), {"--client-timeout", "400"});
    ASSERT_TRUE(server.WaitReady()) << server.Log();
    HttpClient client(server.Url());

    std::string oversized = m_envelopes.Body();
    // The padding goes in before the closing brace, so the body remains well-formed JSON and only
    // its size is at fault. The padding alone is 1048576 characters.
    oversized.insert(oversized.size() - 1, R"(,"padding":")" + std::string(1024 * 1024, 'x') + R"(")");
    const HttpClient::Result tooLarge = client.Post("/time", oversized);
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(ErrorCode(tooLarge), 1000);
    EXPECT_EQ(ErrorCode(HttpClient(server.Url()).Post("/time", "{\"msg\": {")), 1000);

    // One client stops half-way through its body, another before its headers end; both are cut off in time, and
    // others are served while they wait.
    RawClient halfBody(server.Port());
    // The headers promise 500 bytes and only six follow, so the server is left waiting for the
    // rest.
    ASSERT_TRUE(halfBody.Send("POST /time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 500\r\n\r\n{\"msg\""));
    RawClient halfHeaders(server.Port());
    ASSERT_TRUE(halfHeaders.Send("POST /time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-"));
    EXPECT_TRUE(Utc(HttpClient(server.Url()).Post("/time", m_envelopes.Body())));
    EXPECT_TRUE(halfBody.ClosedWithin(std::chrono::seconds(3)));
    // Once the headers are complete the client is told of the error before the connection closes.
    // For the client with unfinished headers only the closing is checked.
    EXPECT_NE(halfBody.Received().find(R"("code":1000)"), std::string::npos) << halfBody.Received();
    EXPECT_TRUE(halfHeaders.ClosedWithin(std::chrono::seconds(3)));

    EXPECT_TRUE(Utc(HttpClient(server.Url()).Post("/time", m_envelopes.Body())));
    EXPECT_EQ(server.Signal(SIGINT), 0) << server.Log();
}

TEST_F(ServerProcessTransport, ManyConnectionsThatHoldOnDoNotKeepOthersWaiting) {
    ServerProcess server(m_folder.Path());
    ASSERT_TRUE(server.WaitReady()) << server.Log();
    // More clients than the server starts threads for, each half-way through its headers and in no hurry.
    std::vector<std::unique_ptr<RawClient>> holding;
    for (int i = 0; i < 100; ++i) {
        holding.push_back(std::make_unique<RawClient>(server.Port()));
        ASSERT_TRUE(holding.back()->Send("POST /time HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    const auto started = std::chrono::steady_clock::now();
    // The client's own timeout is far longer than the limit below, so a slow answer is measured as
    // slow instead of failing as no answer.
    EXPECT_TRUE(Utc(HttpClient(server.Url(), std::chrono::seconds(20)).Post("/time", m_envelopes.Body())));
    // A connection that waited for a thread would wait for a holder to time out, five seconds at least.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST_F(ServerProcessTransport, AnswersRequestsSentTogetherInTheirOrder) {
    ServerProcess server(m_folder.Path());
    ASSERT_TRUE(server.WaitReady()) << server.Log();
    // Three requests in one send: one framed by its length, one in chunks, and one asking to close after its answer.
    const auto request = [](const std::string& body, const std::string& framing) {
        return "POST /time HTTP/1.1\r\nHost: 127.0.0.1\r\n" + framing + "\r\n" + body;
    };
    const std::string first = m_envelopes.Body();
    const std::string second = m_envelopes.Body();
    std::ostringstream chunks;
    // Chunk sizes are hexadecimal: "10" announces the first 16 characters, and std::hex writes the
    // size of the rest. A body of 300 characters would give 284, written as 11c. The chunk of size
    // zero ends the body.
    chunks << "10\r\n"
           << second.substr(0, 16) << "\r\n"
           << std::hex << second.size() - 16 << "\r\n"
           << second.substr(16) << "\r\n0\r\n\r\n";
    const std::string chunked = chunks.str();
    // Broken JSON makes the third answer an error, which can be told apart from the two that carry
    // a time.
    const std::string third = "{\"msg\": {";
    RawClient client(server.Port());
    ASSERT_TRUE(
        client.Send(request(first, "Content-Length: " + std::to_string(first.size()) + "\r\n") +
                    request(chunked, "Transfer-Encoding: chunked\r\n") +
                    request(third, "Content-Length: " + std::to_string(third.size()) + "\r\nConnection: close\r\n")));
    EXPECT_TRUE(client.ClosedWithin(std::chrono::seconds(3))) << "it closes after the answer that was asked to";
    const std::string& received = client.Received();
    const std::size_t one = received.find(R"("utc")");
    // If the first search found nothing, one + 1 wraps around to 0. The assertion on one, which
    // comes before the one on two, then stops the test.
    const std::size_t two = received.find(R"("utc")", one + 1);
    const std::size_t refused = received.find(R"("code":1000)");
    ASSERT_NE(one, std::string::npos) << received;
    ASSERT_NE(two, std::string::npos) << received;
    EXPECT_NE(refused, std::string::npos) << received;
    EXPECT_LT(two, refused) << "the answers come in the order of the requests";

    // A client that stops sending once its request is out still gets the answer, and then the connection ends.
    RawClient ending(server.Port());
    const std::string last = m_envelopes.Body();
    // This request does not ask for the connection to be closed, so it is the client's end of
    // sending that lets the connection finish.
    ASSERT_TRUE(ending.Send(request(last, "Content-Length: " + std::to_string(last.size()) + "\r\n")));
    ending.EndSending();
    EXPECT_TRUE(ending.ClosedWithin(std::chrono::seconds(3)));
    EXPECT_NE(ending.Received().find(R"("utc")"), std::string::npos) << ending.Received();
}

TEST_F(ServerProcessTransport, EndsAtOnceOnSigtermThoughClientsHoldTheirConnections) {
    ServerProcess server(m_folder.Path());
    ASSERT_TRUE(server.WaitReady()) << server.Log();
    // A kept-alive client between requests, idle connections, and one half-way through a request.
    HttpClient kept(server.Url());
    ASSERT_TRUE(Utc(kept.Post("/time", m_envelopes.Body())));
    std::vector<std::unique_ptr<RawClient>> holding;
    for (int i = 0; i < 20; ++i) {
        holding.push_back(std::make_unique<RawClient>(server.Port()));
    }
    ASSERT_TRUE(holding.back()->Send("POST /time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 500\r\n\r\n{"));
    // Gives the server time to accept the connections and read the partial request, so that the
    // signal meets them as held connections.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const auto signalled = std::chrono::steady_clock::now();
    EXPECT_EQ(server.Signal(SIGTERM, 3), 0) << server.Log();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::milliseconds(900));
    // The process has already ended, so the hang-up should be there to read at once.
    EXPECT_TRUE(holding.back()->ClosedWithin(std::chrono::milliseconds(100)));
    EXPECT_EQ(holding.back()->Received(), "") << "a request that had not come whole is not answered";
}

TEST_F(ServerProcessTransport, OneServerRunsInAFolderAndEndsWhenIdle) {
    ServerProcess first(m_folder.Path(), {"--idle-exit", "2"});
    ASSERT_TRUE(first.WaitReady()) << first.Log();
    // With the same folder and the same default name this server meets the first one's lock.
    // Status 3 sets that case apart from the general failure status 1.
    ServerProcess second(m_folder.Path(), {"--idle-exit", "2"});
    EXPECT_EQ(second.Wait(10), 3) << second.Log();
    EXPECT_TRUE(Utc(HttpClient(first.Url()).Post("/time", m_envelopes.Body())));

    // No signal is sent here: the server has to end by its own idle limit, and with success.
    EXPECT_EQ(first.Wait(10), 0) << first.Log();
    EXPECT_NE(first.Log().find("without a request"), std::string::npos) << first.Log();
    EXPECT_FALSE(std::filesystem::exists(first.DataDir() + "/port"));
    std::string output;
    EXPECT_EQ(first.Command({"status"}, &output), 1);
    EXPECT_NE(output.find("no server runs"), std::string::npos) << output;

    // The folder that the server made is its owner's alone, and so is what it writes there.
    struct stat status{};
    ASSERT_EQ(::stat(first.DataDir().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    for (const char* file : {"admin-token", "lock", "vusk-server.sqlite"}) {
        ASSERT_EQ(::stat((first.DataDir() + "/" + file).c_str(), &status), 0) << file;
        // The mask covers the bits for group and others and leaves the owner's open: 0600 passes,
        // while 0644 would leave 044.
        EXPECT_EQ(status.st_mode & 077, 0u) << file;
    }

    // A folder that was there already keeps its mode, since it may be shared. The log names what was refused,
    // never a session, nonce or key.
    const std::string shared = m_folder.Path() + "/shared";
    // The umask can narrow the mode given to mkdir, so chmod sets it again to have exactly 0755 to
    // compare with.
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ::chmod(shared.c_str(), 0755);
    ServerProcess third(m_folder.Path(), {}, "shared");
    ASSERT_TRUE(third.WaitReady());
    ASSERT_EQ(::stat(shared.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    const std::string session = NewNonce();
    std::string refused = m_envelopes.Body({}, session);
    // The searched text is 8 characters long, so the offset lands on the first character of the
    // hash. Overwriting four characters in place spoils the signature and leaves the JSON intact.
    refused.replace(refused.find("\"hash\":\"") + 8, 4, "0000");
    EXPECT_EQ(ErrorCode(HttpClient(third.Url()).Post("/time", refused)), 1000);
    EXPECT_EQ(third.Signal(SIGTERM), 0);
    // The log is read after the process has ended, so that lines written during shutdown are
    // searched too.
    const std::string log = third.Log();
    EXPECT_NE(log.find("signature"), std::string::npos) << log;
    EXPECT_EQ(log.find(session), std::string::npos) << log;
    EXPECT_EQ(log.find(m_envelopes.Secrets().platformAppKey), std::string::npos) << log;
}

// "help" is a command, and "--help" asks for the same wherever it stands among the flags.
TEST_F(ServerProcessTransport, HelpListsTheFlagsAndTheTesterCommandsHoweverItIsAskedFor) {
    for (const char* asked : {"help", "--help"}) {
        const std::string output = m_folder.Path() + "/help.txt";
        EXPECT_EQ(test::RunProgram({VUSK_SERVER_PROGRAM, "--data-dir", m_folder.Path(), asked}, output), 0) << asked;
        std::ifstream file(output);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("--listen HOST:PORT"), std::string::npos) << asked << ":\n" << text;
        EXPECT_NE(text.find("post-message USER|all"), std::string::npos) << asked << ":\n" << text;
    }
}

TEST_F(ServerProcessTransport, StartsThoughSomeoneLooksForAServerAtThatMoment) {
    // Looking for a running server takes the folder's lock for a moment.
    const std::string folder = m_folder.Path() + "/server";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // O_CLOEXEC keeps the descriptor out of programs started from here. An flock belongs to the
    // open file, so an inherited copy would keep the lock held after the close below.
    const int lock = ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_SH), 0);
    ServerProcess server(m_folder.Path());
    // The lock stays held for the first 60 ms of the start. A server that gave up at the first
    // refusal would exit, and WaitReady would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ::close(lock);
    EXPECT_TRUE(server.WaitReady()) << server.Log();
}

TEST_F(ServerProcessTransport, EndsOnSigtermThatComesWhileItStarts) {
    // A signal that comes while the server is starting waits until it can be handled, which is the moment the server
    // begins to listen, when a stop could be lost.
    for (const int wait : {5, 20, 50}) {
        ServerProcess server(m_folder.Path());
        // The three delays aim the signal at different points of the start.
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        const int status = server.Signal(SIGTERM, 5);
        // Both outcomes are right: 0 if the server handled the signal, or 128 + 15 = 143 if it
        // came before handling was set up and the default action ended the process.
        EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << " " << server.Log();
    }
}

TEST_F(ServerProcessTransport, ServesHttpsWithTheGivenCertificate) {
    const std::string key = m_folder.Path() + "/key.pem";
    const std::string certificate = m_folder.Path() + "/certificate.pem";
    // Makes a self-signed certificate for the loopback address, with an unencrypted key so that
    // the server can load it without a passphrase.
    ASSERT_EQ(test::RunProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate},
                               m_folder.Path() + "/openssl.log"),
              0);
    ServerProcess server(m_folder.Path(), {"--tls-cert", certificate, "--tls-key", key});
    ASSERT_TRUE(server.WaitReady()) << server.Log();
    ASSERT_TRUE(server.Url().starts_with("https://")) << server.Url();

    HttpClient client(server.Url());
    EXPECT_TRUE(Utc(client.Post("/time", m_envelopes.Body())));
    EXPECT_EQ(JSON::Deserialise(client.Post("/handshake", m_envelopes.Body()).body)["address"].AsString(),
              server.Url());
    // Status 0 stands for no HTTP answer at all, as opposed to an error status sent by the server.
    EXPECT_EQ(HttpClient("http://127.0.0.1:" + std::to_string(server.Port())).Post("/time", m_envelopes.Body()).status,
              0)
        << "plain HTTP is not served beside HTTPS";
    EXPECT_EQ(server.Command({"status"}), 0);

    // The certificate file holds no private key, so the start must fail. The separate name
    // matters: in the folder of the server that still runs, the lock would end it with 3 instead.
    EXPECT_EQ(ServerProcess(m_folder.Path(), {"--tls-cert", certificate, "--tls-key", certificate}, "broken").Wait(10),
              1);
}

} // namespace
} // namespace vusk::server
