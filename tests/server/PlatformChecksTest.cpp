/*
 * Checks how a server run inside the test process treats platform requests: envelopes, nonces,
 * sessions, app versions, the testers' clock and the admin commands. Many tests post signed
 * envelopes to probe routes that count their runs and write a row, so a refusal shows in the error
 * code, an unmoved counter and unchanged tables. The fixture's tests are run on SQLite and on
 * PostgreSQL. Tests that race requests or hold a nonce back from a second connection go to the
 * server or its nonce book directly instead of through the fixture's Post.
 */
#include "ServerTesting.h"
#include "server/Clock.h"
#include "server/Server.h"
#include "server/Sessions.h"

#include <chrono>
#include <future>
#include <thread>

namespace vusk::server {
namespace {

using test::Envelopes;
using test::InProcessServer;

/// One server in this process, with routes that show whether they ran and what they were given.
class PlatformChecks : public ::testing::TestWithParam<sql::Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        ServerSettings settings;
        // The server gets the same secrets that m_envelopes signs with; with others it would
        // refuse the well-formed requests too.
        settings.secrets = m_envelopes.Secrets();
        settings.adminToken = "admin-secret";
        // The handshake test expects this port in the addresses that the server makes up itself.
        settings.listenPort = 4321;
        m_local = std::make_unique<InProcessServer>(GetParam(), settings);
        Db().Execute("CREATE TABLE probe_writes (user_id BIGINT)");

        // The row is inserted before the reply is chosen, so a call with "fail" set has already
        // written when it fails, which is what AFailedRouteLeavesNothingBehind needs. A caller
        // without a session is recorded and answered as user -1.
        const auto probe = [this](PlatformCall& call) {
            ++m_runs;
            call.Db()
                .Prepare("INSERT INTO probe_writes (user_id) VALUES (?)")
                .Bind(1, call.UserId().value_or(-1))
                .Run();
            JsonObject reply;
            reply["user"] = JsonValue(call.UserId().value_or(-1));
            return call.Msg()["fail"].AsBool().value_or(false)
                       ? Reply::Fail(PlatformError::EventNotFound, "asked to fail")
                       : Reply::Ok(std::move(reply));
        };
        m_local->server.Routes().AddPlatform("/probe/required", SessionUse::Required, probe);
        m_local->server.Routes().AddPlatform("/probe/optional", SessionUse::Optional, probe);
    }

    sql::Connection& Db() { return m_local->Db(); }

    // Sends one request as if from the given address, keeps the HTTP status in m_lastStatus and
    // returns the parsed body. Not for use from several threads at once, since that status is a
    // plain int.
    JsonValue Post(const std::string& path, const std::string& body, const std::string& from = "127.0.0.1",
                   std::map<std::string, std::string> headers = {}) {
        const HttpResponse response = m_local->Post(path, body, std::move(headers), from);
        m_lastStatus = response.status;
        return JSON::Deserialise(response.body);
    }

    // Empty when the reply carries no error code, so a comparison with std::nullopt checks that a
    // request was not refused.
    static std::optional<int> ErrorCode(const JsonValue& reply) { return reply["error"]["code"].AsInt(); }

    std::int64_t Rows(const std::string& table) { return m_local->Rows(table); }

    // A negative lifetime makes a session that has already ended: -1 second for one just over, -25
    // hours for one that is old enough to be cleared.
    std::string Session(std::int64_t user, std::chrono::seconds lifetime = std::chrono::hours(1)) {
        return CreateSession(Db(), user, lifetime);
    }

    Envelopes m_envelopes;
    std::unique_ptr<InProcessServer> m_local;
    // Atomic because the probe may run on several threads at once, as when 48 senders race.
    std::atomic<int> m_runs = 0;
    int m_lastStatus = 0;
};

TEST_P(PlatformChecks, TimeFollowsTheTestersClock) {
    const std::int64_t before = SystemSeconds();
    const JsonValue reply = Post("/time", m_envelopes.Body());
    ASSERT_TRUE(reply["utc"].AsInt64()) << JSON::Serialise(reply);
    // The answer is held between two readings of the system's clock, so a second that turns during
    // the request does not fail the test.
    EXPECT_GE(*reply["utc"].AsInt64(), before);
    EXPECT_LE(*reply["utc"].AsInt64(), SystemSeconds());

    SetClockOffset(Db(), 3 * 86400);
    const std::int64_t moved = *Post("/time", m_envelopes.Body())["utc"].AsInt64();
    // Three days are 259,200 seconds. The lower bound may use the reading from the start of the
    // test, as time has only gone on since.
    EXPECT_GE(moved, before + 3 * 86400);
    EXPECT_LE(moved, SystemSeconds() + 3 * 86400);
}

TEST_P(PlatformChecks, TheHandshakeNamesThePublicAddress) {
    struct Case {
        std::string publicUrl, listenHost, hostHeader, expected;
    };
    const Case cases[] = {
        {"https://vusk.example:8443", "0.0.0.0", "evil.example", "https://vusk.example:8443"},
        {"", "127.0.0.1", "evil.example", "http://127.0.0.1:4321"},
        {"", "::1", "", "http://[::1]:4321"},
        // Listening everywhere, the server answers with the host that the client reached, if it is a plain host.
        {"", "0.0.0.0", "192.0.2.7:4321", "http://192.0.2.7:4321"},
        {"", "0.0.0.0", "x/../y@evil", "http://127.0.0.1:4321"},
    };
    for (const Case& c : cases) {
        // The settings are changed under a running server, so the handshake has to work out its
        // address from them at each request.
        m_local->server.Settings().publicUrl = c.publicUrl;
        m_local->server.Settings().listenHost = c.listenHost;
        const JsonValue reply = Post("/handshake", m_envelopes.Body(), "127.0.0.1", {{"host", c.hostHeader}});
        EXPECT_EQ(reply["address"].AsString().value_or("none"), c.expected) << c.listenHost << " " << c.hostHeader;
    }
}

TEST_P(PlatformChecks, BadEnvelopesAreRefusedAndChangeNothing) {
    // This nonce is shared by the cases that alter the genuine request and by the genuine request
    // at the end, which would be refused as a replay if one of the refusals had spent it.
    const std::string nonce = NewNonce();
    const std::string msg = R"({"app_version":"1.0","nonce":")" + nonce + R"("})";
    const std::string hash = m_envelopes.Sign(msg);
    const std::string key = m_envelopes.Secrets().platformAppKey;
    // Joins the parts as raw text, so the message goes out byte for byte as it was signed and each
    // part can be spoiled on its own.
    const auto body = [&](const std::string& m, const std::string& k, const std::string& h) {
        return R"({"msg":)" + m + R"(,"key":")" + k + R"(","hash":")" + h + R"("})";
    };
    std::string upper = hash;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // Cases made with Wrap are signed for their own text, so it is the message that is refused and
    // not its hash. The hash of other bytes differs from the genuine request by one space, which
    // leaves the JSON value the same. With two messages, a reader that checked the first and used
    // the last would run unsigned content. In the bytes that are not UTF-8, 0xC3 opens a two-byte
    // character that 0x28 cannot continue.
    const struct {
        const char* what;
        // Kept as text, since several of these are not valid JSON and could not be built from a
        // JsonValue.
        std::string body;
    } cases[] = {
        {"a wrong hash", body(msg, key, std::string(40, '0'))},
        {"the hash of other bytes", body(R"({"app_version":"1.0", "nonce":")" + nonce + R"("})", key, hash)},
        {"a hash in upper case", body(msg, key, upper)},
        {"no hash", R"({"msg":)" + msg + R"(,"key":")" + key + R"("})"},
        {"an unknown key", body(msg, "another-app", hash)},
        {"no key", R"({"msg":)" + msg + R"(,"hash":")" + hash + R"("})"},
        {"a message that is not an object", body(R"("text")", key, m_envelopes.Sign(R"("text")"))},
        {"no nonce", m_envelopes.Wrap(R"({"app_version":"1.0"})")},
        {"a nonce of the wrong form", m_envelopes.Wrap(R"({"app_version":"1.0","nonce":"1234"})")},
        {"two messages, the second unsigned",
         R"({"msg":)" + msg + R"(,"key":")" + key + R"(","hash":")" + hash + R"(","msg":{"fail":true}})"},
        {"malformed JSON", body(msg, key, hash) + ","},
        {"a trailing comma in the message", body(R"({"nonce":")" + nonce + R"(",})", key, hash)},
        {"text after the object", body(msg, key, hash) + "{}"},
        {"an empty body", ""},
        {"bytes that are not UTF-8", m_envelopes.Wrap(R"({"nonce":")" + NewNonce() + "\",\"alias\":\"\xc3\x28\"}")},
        {"a body that is an array", "[" + body(msg, key, hash) + "]"},
        {"nesting past the reader's depth", m_envelopes.Wrap(R"({"nonce":")" + NewNonce() + R"(","x":)" +
                                                             std::string(200, '[') + std::string(200, ']') + "}")},
    };
    for (const auto& c : cases) {
        const JsonValue reply = Post("/probe/optional", c.body);
        EXPECT_EQ(ErrorCode(reply), 1000) << c.what << ": " << JSON::Serialise(reply);
        // The refusal is told in the body alone; the HTTP status stays 200, unlike the 403 of the
        // admin routes.
        EXPECT_EQ(m_lastStatus, 200) << c.what;
    }
    EXPECT_EQ(m_runs, 0);
    EXPECT_EQ(Rows("probe_writes"), 0);
    EXPECT_EQ(Rows("nonces"), 0) << "a refused request leaves no nonce behind";
    // The genuine request still goes through afterwards.
    EXPECT_EQ(Post("/probe/optional", body(msg, key, hash))["user"].AsInt(), -1);
}

TEST_P(PlatformChecks, TheSignatureCoversTheBytesAsTheyWereSent) {
    // Spaces, escapes and text beyond ASCII would all change if the server wrote the message out again.
    const std::string msg = "{ \"nonce\" : \"" + NewNonce() + "\", \"alias\": \"K\\u00e4the \xe2\x9c\x93\\/\" }";
    // The user is -1 because the envelope carries no session: the message was accepted and the
    // probe ran for nobody in particular.
    EXPECT_EQ(Post("/probe/optional", m_envelopes.Wrap(msg))["user"].AsInt(), -1);
    EXPECT_EQ(m_runs, 1);
}

TEST_P(PlatformChecks, ANonceIsTakenOnce) {
    const std::string body = m_envelopes.Body();
    EXPECT_TRUE(Post("/time", body)["utc"].AsInt64());
    // The same bytes again, so the signature still holds and the spent nonce is the one reason
    // left to refuse.
    const JsonValue replay = Post("/time", body);
    EXPECT_EQ(ErrorCode(replay), 1000);
    EXPECT_FALSE(replay["utc"].AsInt64());
    // Nor does a nonce carry over to another path: it belongs to the key, not to the route.
    EXPECT_EQ(ErrorCode(Post("/probe/optional", body)), 1000);
    // The one request that was served went to /time, which is not a probe route.
    EXPECT_EQ(m_runs, 0);
}

TEST_P(PlatformChecks, OfOneRequestSentManyTimesAtOnceOneIsServed) {
    // Sixteen copies each of three requests, all at once: more than one commit of nonces holds, and copies of one
    // request land in the same commit. Readers on PostgreSQL go as they come, alone or sharing commits, and then
    // again all sharing.
    const struct {
        const char* path;
        bool shared;
    } cases[] = {{"/time", false}, {"/time", true}, {"/probe/optional", false}};
    for (const auto& [path, shared] : cases) {
        // While this value lives, another commit counts as under way, so readers share commits for
        // the whole pass. The empty one holds nothing and leaves them to go as they come.
        const NonceBook::Alone other = shared ? m_local->server.Nonces().CommitAlone() : NonceBook::Alone();
        const std::string bodies[] = {m_envelopes.Body(), m_envelopes.Body(), m_envelopes.Body()};
        std::atomic<int> served = 0;
        std::atomic<int> refused = 0;
        std::vector<std::thread> senders;
        // With i % 3 the 48 senders share three bodies, 16 to each: 0, 3, 6 and so on send the
        // first. One copy of each is served, which makes 3 served and 3 * 15 = 45 refused.
        for (int i = 0; i < 48; ++i) {
            senders.emplace_back([&, i] {
                HttpRequest request;
                request.method = "POST";
                request.path = path;
                request.body = bodies[i % 3];
                HttpResponse response;
                // Called directly because Post writes m_lastStatus, on which the threads would
                // race.
                m_local->server.Handle(request, response);
                const JsonValue reply = JSON::Deserialise(response.body);
                (reply["error"]["code"].AsInt() == 1000 ? refused : served)++;
            });
        }
        for (std::thread& sender : senders) {
            sender.join();
        }
        EXPECT_EQ(served, 3) << path;
        EXPECT_EQ(refused, 45) << path;
    }
    // Three from the probe's pass, one for each body; the two passes at /time do not touch the
    // counter.
    EXPECT_EQ(m_runs, 3);
}

TEST_P(PlatformChecks, AReaderSpendsItsNonceOnceWhateverItReadsAndCannotWrite) {
    m_local->server.Routes().AddPlatform(
        "/probe/read", SessionUse::Required,
        [](PlatformCall& call) {
            // The caller says how many reads come before the write, so with 0 the write is the
            // first statement of the request and with 1 it follows a read.
            const int reads = call.Msg()["reads"].AsInt().value_or(0);
            std::int64_t rows = 0;
            for (int i = 0; i < reads; ++i) {
                sql::Statement& count = call.Db().Prepare("SELECT COUNT(*) FROM probe_writes");
                rows += count.Step() ? count.Int(0) : 0;
                count.Reset();
            }
            if (call.Msg()["write"].AsBool().value_or(false)) {
                call.Db().Prepare("INSERT INTO probe_writes (user_id) VALUES (1)").Run();
            }
            JsonObject reply;
            reply["rows"] = JsonValue(rows);
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);
    const std::string session = Session(9);
    EXPECT_EQ(ErrorCode(Post("/probe/read", m_envelopes.Body())), 1100);
    // Both tables are added up because a reader's nonce may be kept in either.
    EXPECT_EQ(Rows("nonces") + Rows("nonce_batches"), 0) << "a refusal spends no nonce";
    // A reader alone commits its own nonce on PostgreSQL; while another's is being committed, it shares commits.
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "alone");
        const NonceBook::Alone other = shared ? m_local->server.Nonces().CommitAlone() : NonceBook::Alone();
        // A read of no statement, of one, and of several.
        for (const int reads : {0, 1, 3}) {
            JsonObject args;
            args["reads"] = JsonValue(reads);
            const std::string body = m_envelopes.Body(args, session);
            // The table is empty, so the counts add up to 0 however many are made. A refused
            // request would have no "rows" at all, which is not equal to 0.
            EXPECT_EQ(Post("/probe/read", body)["rows"].AsInt(), 0) << reads;
            EXPECT_EQ(ErrorCode(Post("/probe/read", body)), 1000) << reads;
        }
        if (GetParam() != sql::Backend::Postgres) {
            continue; // SQLite lets a read write, for speed.
        }
        // A write as the read's first statement, and after one.
        for (const int reads : {0, 1}) {
            JsonObject args;
            args["reads"] = JsonValue(reads);
            args["write"] = JsonValue(true);
            // The code is 1001 and not the 1000 of a bad envelope or a replay: the request was let
            // in, and it was the write that failed.
            EXPECT_EQ(ErrorCode(Post("/probe/read", m_envelopes.Body(args, session))), 1001) << reads;
        }
        EXPECT_EQ(Rows("probe_writes"), 0);
    }
}

TEST(SharedNonceCommits, EachNonceIsToldApartAndNoneFailsAnother) {
    VUSK_NEED_BACKEND(sql::Backend::Postgres);
    InProcessServer local(sql::Backend::Postgres, ServerSettings{});
    NonceBook& book = local.server.Nonces();
    // Run outside a transaction, so this row is committed at once and "old" counts as seen before.
    NonceBook::NonceRow(local.Db(), "k", "old").Run();
    // Two copies of requests that another process holds uncommitted, one of which commits and the other goes back:
    // each committer waits at the key with one of them, so everything handed over meanwhile shares the next commit.
    std::unique_ptr<sql::Connection> others[] = {sql::Connect(local.store.GetLocation()),
                                                 sql::Connect(local.store.GetLocation())};
    // Declared after the connections, so that a transaction still open when the test stops early
    // is destroyed before the connection it uses.
    std::optional<sql::Transaction> holding[2];
    std::map<std::string, std::vector<std::future<bool>>> told;
    // Hands one nonce to the book and files the future of its answer under that nonce. The promise
    // is shared with the callback, which may run after submit has returned, and the future is
    // stored before the nonce is handed over.
    const auto submit = [&](const std::string& nonce) {
        auto promise = std::make_shared<std::promise<bool>>();
        told[nonce].push_back(promise->get_future());
        book.Submit("k", nonce, [promise](bool fresh, std::exception_ptr failure) {
            EXPECT_FALSE(failure);
            promise->set_value(fresh);
        });
    };
    // Asks PostgreSQL how many connections to this database wait for a lock, until the number is
    // exactly the one wanted. It gives up after 500 tries 10 ms apart, about five seconds, so that
    // a wait that never comes about fails the test instead of hanging it.
    const auto waitingAtKeys = [&](std::int64_t count) {
        for (int i = 0; i < 500; ++i) {
            sql::Statement& waiting = local.Db().Prepare("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                         "current_database() AND wait_event_type = 'Lock'");
            const std::int64_t now = waiting.Step() ? waiting.Int(0) : 0;
            waiting.Reset();
            if (now == count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    const char* held[] = {"kept", "dropped"};
    for (int i = 0; i < 2; ++i) {
        // The transaction has to be open before the insert: only an uncommitted row makes another
        // insert of the same key wait.
        holding[i].emplace(*others[i]);
        ASSERT_EQ(NonceBook::NonceRow(*others[i], "k", held[i]).Run(), 1);
        submit(held[i]);
        // Waiting here before the next nonce is held gives each of the two its own waiting
        // committer: one connection waits after the first pass, two after the second. Without it,
        // both copies could land in one commit.
        ASSERT_TRUE(waitingAtKeys(i + 1));
    }
    // New ones, a copy within the commit, one committed before, and copies of those held.
    for (const char* nonce : {"a", "b", "a", "old", "kept", "c", "dropped", "b"}) {
        submit(nonce);
    }
    // Once "kept" is committed, its waiting copies are replays. The other transaction is destroyed
    // without a commit, so its row goes back and one copy of "dropped" can be taken as new.
    holding[0]->Commit();
    holding[1].reset();
    // Of each nonce, how many copies were served and how many refused. Which copy of "dropped" is served depends on
    // which of the two waiting at its key takes it first.
    std::map<std::string, std::pair<int, int>> outcomes;
    for (auto& [nonce, futures] : told) {
        for (std::future<bool>& future : futures) {
            // The limit turns an answer that never comes into a failure that names its nonce.
            ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready) << nonce;
            (future.get() ? outcomes[nonce].first : outcomes[nonce].second)++;
        }
    }
    // The pairs are served, then refused. "kept" and "dropped" were each submitted twice, once
    // while being held and once in the later batch; "a" and "b" come twice in that batch, and "c"
    // and "old" once.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"a", {1, 1}}, {"b", {1, 1}}, {"c", {1, 0}}, {"old", {0, 1}}, {"kept", {0, 2}}, {"dropped", {1, 1}},
    };
    EXPECT_EQ(outcomes, expected);
    // One row each for old, kept, dropped, a, b and c; the refused copies added none.
    EXPECT_EQ(local.Rows("nonces"), 6);
}

TEST_P(PlatformChecks, AReaderSharingACommitIsAnsweredOnlyOnceItsNonceIsCommitted) {
    if (GetParam() != sql::Backend::Postgres) {
        GTEST_SKIP() << "SQLite tells a nonce seen before from memory, at once.";
    }
    // Held to the end of the test, so that the reader's nonce goes into a shared commit and not
    // into one of its own.
    const NonceBook::Alone other = m_local->server.Nonces().CommitAlone();
    const std::unique_ptr<sql::Connection> holder = sql::Connect(m_local->store.GetLocation());
    // Another process holds a copy of the nonce uncommitted, and then commits it or takes it back.
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "taken back");
        HttpRequest request;
        request.method = "POST";
        request.path = "/time";
        request.body = m_envelopes.Body();
        // Read back out of the finished body, because the holder must insert exactly the nonce
        // that the request will bring.
        const std::string nonce = *JSON::Deserialise(request.body)["msg"]["nonce"].AsString();
        std::optional<sql::Transaction> holding(std::in_place, *holder);
        // A nonce belongs to its app key, so the row needs the platform's key to collide with the
        // request's.
        ASSERT_EQ(NonceBook::NonceRow(*holder, m_envelopes.Secrets().platformAppKey, nonce).Run(), 1);
        std::promise<HttpResponse> answered;
        std::future<HttpResponse> answer = answered.get_future();
        // This form of Handle answers through a callback. The form that fills in a response would
        // keep this thread waiting for the answer, while the transaction that holds the answer
        // back is ended by this same thread.
        m_local->server.Handle(request, [&](HttpResponse&& response) { answered.set_value(std::move(response)); });
        EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
            << "answered while its nonce waited";
        if (kept) {
            holding->Commit();
        }
        // Ends the transaction either way: after a commit there is nothing left to undo, and
        // without one the held row is taken back.
        holding.reset();
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const JsonValue reply = JSON::Deserialise(answer.get().body);
        // If the other copy was committed, this request is a replay and gets 1000. If it was taken
        // back, the request is served, with a time and no error.
        EXPECT_EQ(ErrorCode(reply), kept ? std::optional<int>(1000) : std::nullopt);
        EXPECT_EQ(reply["utc"].AsInt64().has_value(), !kept);
    }
}

TEST_P(PlatformChecks, SessionsAreCheckedBeforeTheRouteRuns) {
    const std::string live = Session(42);
    const std::string ended = Session(43, std::chrono::seconds(-1));
    // 1100 stands for a session that is missing or not known, 1101 for one that is known but over.
    // The nonce used as a session has a plausible form but was never stored.
    const struct {
        const char* what;
        std::optional<std::string> session;
        int code;
    } refusals[] = {
        {"no session", std::nullopt, 1100},
        {"an empty session", "", 1100},
        {"a session never given out", NewNonce(), 1100},
        {"a session that ended", ended, 1101},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(ErrorCode(Post("/probe/required", m_envelopes.Body({}, refusal.session))), refusal.code)
            << refusal.what;
    }
    EXPECT_EQ(m_runs, 0);
    // The session is checked before the nonce is spent, so a client may log in and send again
    // without being taken for a replay.
    EXPECT_EQ(Rows("nonces"), 0);

    EXPECT_EQ(Post("/probe/required", m_envelopes.Body({}, live))["user"].AsInt(), 42);
    // A route that serves anyone treats an ended session as none.
    EXPECT_EQ(Post("/probe/optional", m_envelopes.Body({}, ended))["user"].AsInt(), -1);
    EXPECT_EQ(Post("/probe/optional", m_envelopes.Body({}, live))["user"].AsInt(), 42);

    // The store keeps only digests of sessions.
    sql::Statement& stored = Db().Prepare("SELECT COUNT(*) FROM sessions WHERE id_digest = ?");
    // The session's own text is looked up in the digest column and must match no row.
    stored.Bind(1, live);
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(stored.Int(0), 0);
    stored.Reset();

    EndSessions(Db(), 42);
    // A session ended on purpose gets the same 1101 as one that ran out, so it is still known to
    // the store.
    EXPECT_EQ(ErrorCode(Post("/probe/required", m_envelopes.Body({}, live))), 1101);

    // A fresh server clears, at its first request, sessions that ended over a day ago, and nonces older than a
    // session lasts; what is younger stays.
    const std::string longEnded = Session(44, -std::chrono::hours(25));
    Db().Prepare("INSERT INTO nonces (app_key, nonce, seen_at) VALUES ('k', 'old', ?)")
        .Bind(1, SystemSeconds() - 31 * 86400)
        .Run();
    // A reading request's nonce is a row of its own, or on SQLite a part of a row of many.
    const std::int64_t nonces = Rows("nonces") + Rows("nonce_batches");
    // A second server on the same database stands for a restart: it shares the stored rows but
    // nothing that the first one holds in memory.
    Server restarted(m_local->server.Settings(), m_local->database);
    AddAllRoutes(restarted.Routes());
    HttpRequest request;
    request.method = "POST";
    request.path = "/time";
    request.body = m_envelopes.Body();
    HttpResponse response;
    restarted.Handle(request, response);
    EXPECT_EQ(Rows("nonces") + Rows("nonce_batches"), nonces) << "the old one went, the new one came";
    // The session that ended 25 hours ago has been cleared and is no longer known. The one that
    // ended a moment ago is under the day's limit and is still found as expired.
    EXPECT_EQ(FindSession(Db(), longEnded).status, SessionState::Unknown);
    EXPECT_EQ(FindSession(Db(), ended).status, SessionState::Expired);
}

TEST_P(PlatformChecks, ANonceIsSpentAtEveryRouteAndAfterARestart) {
    // The path is not signed, so a message answered at a reading route is refused at a writing one, and the other
    // way round; and a server started afresh on the store still knows both.
    const std::string readFirst = m_envelopes.Body();
    const std::string writeFirst = m_envelopes.Body();
    EXPECT_TRUE(Post("/time", readFirst).Find("utc"));
    EXPECT_EQ(ErrorCode(Post("/probe/optional", readFirst)), 1000);
    EXPECT_EQ(Post("/probe/optional", writeFirst)["user"].AsInt(), -1);
    EXPECT_EQ(ErrorCode(Post("/time", writeFirst)), 1000);
    // The probe ran for the first use of writeFirst alone; readFirst was turned away before it.
    EXPECT_EQ(m_runs, 1);

    Server restarted(m_local->server.Settings(), m_local->database);
    AddAllRoutes(restarted.Routes());
    // Both messages go to a reading and to a writing route, four requests in all, so neither kind
    // of route may rely on the other's record of nonces.
    for (const std::string& body : {readFirst, writeFirst}) {
        for (const char* path : {"/time", "/user/login/create"}) {
            HttpRequest request;
            request.method = "POST";
            request.path = path;
            request.body = body;
            HttpResponse response;
            restarted.Handle(request, response);
            EXPECT_EQ(ErrorCode(JSON::Deserialise(response.body)), 1000) << path << " " << response.body;
        }
    }
}

TEST_P(PlatformChecks, AFailedRouteLeavesNothingBehind) {
    JsonObject args;
    args["fail"] = JsonValue(true);
    const std::string body = m_envelopes.Body(args, Session(7));
    EXPECT_EQ(ErrorCode(Post("/probe/required", body)), 130001);
    // The probe had inserted its row before it failed, so an empty table shows that the write was
    // undone with the request.
    EXPECT_EQ(Rows("probe_writes"), 0);
    // Its nonce went back with the rest, so the same request is not taken for a replay.
    EXPECT_EQ(ErrorCode(Post("/probe/required", body)), 130001);
    // The counter lives in memory and is not undone, so 2 proves that the route really ran both
    // times.
    EXPECT_EQ(m_runs, 2);
}

TEST_P(PlatformChecks, AnOldAppIsToldToUpgrade) {
    m_local->server.Settings().minAppVersion = "1.10";
    const auto version = [this](const char* appVersion) {
        JsonObject args;
        args["app_version"] = JsonValue(appVersion);
        return ErrorCode(Post("/probe/optional", m_envelopes.Body(args)));
    };
    // The parts are compared as numbers: 1.9 is older than 1.10 because 9 is less than 10, though
    // as text it would come later. An app that gives an empty version is too old as well.
    EXPECT_EQ(version("1.9"), 1150);
    EXPECT_EQ(version("0.99.7"), 1150);
    EXPECT_EQ(version(""), 1150);
    EXPECT_EQ(Rows("nonces"), 0);
    EXPECT_EQ(version("1.10"), std::nullopt);
    // With the first two parts equal, a further part makes the version newer, so 1.10.1 passes.
    EXPECT_EQ(version("1.10.1"), std::nullopt);
    EXPECT_EQ(version("2.0"), std::nullopt);
    // The three accepted versions reached the route; the three refused ones did not, nor did they
    // spend a nonce.
    EXPECT_EQ(m_runs, 3);
}

TEST_P(PlatformChecks, UnknownPathsAreRefused) {
    // The envelope is a good one, so the path is the sole reason for the refusal, and the nonce is
    // not spent on it.
    EXPECT_EQ(ErrorCode(Post("/no/such/route", m_envelopes.Body())), 1000);
    EXPECT_EQ(Rows("nonces"), 0);
}

TEST_P(PlatformChecks, TesterCommandsNeedTheTokenAndLoopback) {
    // Admin requests are plain JSON without an envelope; the token in the header and the sender's
    // address decide.
    const std::string args = R"({"args":["+3d"]})";
    // Each case spoils one condition. The wrong token has the right length and differs in its last
    // letter, and the last case has the right token but comes from another address.
    const struct {
        const char* what;
        std::string from;
        std::map<std::string, std::string> headers;
    } refusals[] = {
        {"no token", "127.0.0.1", {}},
        {"a wrong token", "127.0.0.1", {{"x-vusk-admin", "admin-secrex"}}},
        {"another machine", "192.0.2.1", {{"x-vusk-admin", "admin-secret"}}},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(ErrorCode(Post("/admin/clock", args, refusal.from, refusal.headers)), 1000) << refusal.what;
        EXPECT_EQ(m_lastStatus, 403) << refusal.what;
    }
    EXPECT_EQ(ClockOffset(Db()), 0);

    const std::map<std::string, std::string> token = {{"x-vusk-admin", "admin-secret"}};
    EXPECT_EQ(Post("/admin/clock", args, "::1", token)["offset_seconds"].AsInt(), 3 * 86400);
    // Moves add up: three days less an hour are 259,200 - 3,600 = 255,600 seconds.
    EXPECT_EQ(Post("/admin/clock", R"({"args":["-1h"]})", "127.0.0.1", token)["offset_seconds"].AsInt(),
              3 * 86400 - 3600);
    EXPECT_EQ(ErrorCode(Post("/admin/clock", R"({"args":["soon"]})", "127.0.0.1", token)), 1000);
    // The word that could not be read left the offset as it was.
    EXPECT_EQ(ClockOffset(Db()), 3 * 86400 - 3600);
    EXPECT_EQ(Post("/admin/clock", R"({"args":["reset"]})", "127.0.0.1", token)["offset_seconds"].AsInt(), 0);
    EXPECT_EQ(ErrorCode(Post("/admin/nothing", R"({"args":[]})", "127.0.0.1", token)), 1000);
    // A server that listens on one of the machine's addresses is reached from the machine at that address.
    m_local->server.Settings().listenHost = "192.0.2.1";
    // Without arguments the command moves nothing and reports the offset, here the 0 left by the
    // reset.
    EXPECT_EQ(Post("/admin/clock", R"({"args":[]})", "192.0.2.1", token)["offset_seconds"].AsInt(), 0);

    const JsonValue keys = Post("/admin/keys", R"({"args":[]})", "127.0.0.1", token);
    // The reply is in the form that OnlineSecrets::Parse reads, so the secrets survive the round
    // trip whole.
    EXPECT_EQ(OnlineSecrets::Parse(JSON::Serialise(keys)), m_envelopes.Secrets());
}

// A clock that stands keeps its moment while the system's time goes on, and moves only by the testers' moves; the
// routes read it so, and a reset lets it run with the system's time again.
TEST_P(PlatformChecks, TheTestersClockStandsUntilMovedAndAResetLetsItRun) {
    const std::map<std::string, std::string> token = {{"x-vusk-admin", "admin-secret"}};
    const auto clock = [&](const char* word) {
        return Post("/admin/clock", std::string(R"({"args":[")") + word + R"("]})", "127.0.0.1", token);
    };
    clock("+2d");
    const JsonValue stood = clock("stand");
    const std::int64_t at = stood["utc"].AsInt64().value_or(0);
    // One second of slack, because the system's clock may turn between the moment the server's was
    // stopped and this reading.
    EXPECT_GE(at, SystemSeconds() + 2 * 86400 - 1);
    EXPECT_EQ(stood["stands"].AsBool(), true);
    EXPECT_EQ(clock("stand")["utc"].AsInt64(), at) << "standing again keeps the moment";
    // Past a whole second of the system's time, the server's has not moved.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Post("/time", m_envelopes.Body())["utc"].AsInt64(), at);
    // A move shifts the standing moment itself, so these values can be compared exactly, without
    // the bounds that a running clock needs.
    EXPECT_EQ(clock("+90s")["utc"].AsInt64(), at + 90);
    // The second move starts from the first one's result: 90 - 3600 leaves the clock 3,510 seconds
    // before the moment at which it was stopped.
    EXPECT_EQ(clock("-1h")["utc"].AsInt64(), at + 90 - 3600);
    const JsonValue status = Post("/admin/status", R"({"args":[]})", "127.0.0.1", token);
    EXPECT_EQ(status["stands"].AsBool(), true);
    EXPECT_EQ(status["utc"].AsInt64(), at + 90 - 3600);
    EXPECT_EQ(Post("/time", m_envelopes.Body())["utc"].AsInt64(), at + 90 - 3600);

    const JsonValue reset = clock("reset");
    EXPECT_EQ(reset["stands"].AsBool(), false);
    EXPECT_EQ(reset["offset_seconds"].AsInt64(), 0);
    const std::int64_t now = *Post("/time", m_envelopes.Body())["utc"].AsInt64();
    // The system's clock is read after the answer and may have turned a second since, hence the
    // slack below and none above.
    EXPECT_GE(now, SystemSeconds() - 1);
    EXPECT_LE(now, SystemSeconds());
}

INSTANTIATE_TEST_SUITE_P(Server, PlatformChecks, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

TEST(ClockMoves, ReadSignNumberAndUnit) {
    // A move is a sign, a whole number and one of the units d, h, m or s. Leaving out the sign or
    // the number, giving two signs, a fraction or another unit makes it unreadable.
    const struct {
        const char* text;
        // Empty for a move that is refused, which is not the same as 0: "-0d" is a valid move by
        // nothing. 99999999999999999 days would overflow 64 bits of seconds, while 40000 days,
        // 3,456,000,000 seconds, would fit and are refused all the same.
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"+3d", 3 * 86400},
        {"-1h", -3600},
        {"+90s", 90},
        {"+15m", 900},
        {"-0d", 0},
        {"3d", std::nullopt},
        {"+d", std::nullopt},
        {"+3w", std::nullopt},
        {"+1.5h", std::nullopt},
        {"+-3d", std::nullopt},
        {"+99999999999999999d", std::nullopt},
        {"+40000d", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseClockMove(c.text), c.seconds) << c.text;
    }
}

} // namespace
} // namespace vusk::server
