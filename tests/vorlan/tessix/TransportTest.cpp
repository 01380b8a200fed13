/*
 * Drives WWWRequestManager against a recording HTTP layer, so that a test can read what was sent
 * and choose the reply. SendRequest turns a Request into a transfer appended to http->transfers;
 * the test answers or fails that transfer, and UpdateRequests then completes the Request and
 * passes it to the error handlers. Tests therefore send, answer and update in that order before
 * they look at the result. The transports of a test share the one http object, so indexes into
 * transfers count across them.
 */
#include "base/Json.h"
#include "base/Signing.h"
#include "support/EngineTest.h"
#include "support/FakeHttp.h"
#include "vorlan/tessix/IRequestErrorHandler.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/WWWRequestManager.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using testing::MatchesRegex;

/// Counts what reaches the error handlers.
struct Handlers final : IRequestErrorHandler {
    // Keeps bare pointers and owns nothing, so the entries serve for identity and count alone:
    // requests from earlier table cases may be gone while their pointers stay here.
    void HandleErrors(Request& request) override { handled.push_back(&request); }
    HandlerId AddErrorHandler(Error, HandleRequestError) override { return 0; }
    HandlerId AddErrorHandler(int, HandleRequestError) override { return 0; }
    void RemoveErrorHandler(Error, HandlerId) override {}
    void RemoveErrorHandler(int, HandlerId) override {}

    std::vector<Request*> handled;
};

class TransportTest : public test::EngineTest {
protected:
    // Member initialisers run before this body, so transport already exists when http is
    // registered. The manager's constructor therefore cannot count on finding this HTTP layer.
    TransportTest() { m_engine->Provide<platform::IHttp>(http); }

    std::unique_ptr<WWWRequestManager> Transport(std::string address = "http://127.0.0.1:9") {
        ConnectionConfig config{"test", "app-key", Bytes{1, 2, 3, 4}, Bytes{9, 9}, std::move(address)};
        auto signer = std::make_shared<HmacSha1>(AsBytes(SigningKeyText(config.AppSecretBytes, config.ControlBytes)));
        return std::make_unique<WWWRequestManager>(config, signer, &handlers, NetworkLogLevel::Full);
    }

    /// Sends a request and answers its transfer as the test says, then runs the frame that reads it.
    std::shared_ptr<Request> Exchange(const std::function<void(test::FakeHttp::Transfer&)>& answer) {
        auto request = Request::Make("/time");
        transport->SendRequest(request);
        // Takes the newest transfer, so the manager must have agreed to send: a refused request
        // adds none, and back() would give an older transfer or have nothing to return.
        answer(*http->transfers.back());
        Frames();
        transport->UpdateRequests();
        return request;
    }

    std::shared_ptr<test::FakeHttp> http = std::make_shared<test::FakeHttp>();
    Handlers handlers;
    // Must stay below handlers, whose address Transport() takes: being destroyed first, the
    // manager never outlives the object it points to.
    std::unique_ptr<WWWRequestManager> transport = Transport();
};

TEST_F(TransportTest, TheSignatureCoversExactlyTheMessageAsSent) {
    auto user = std::make_shared<User>();
    user->SetSessionID("s-1");
    auto request = Request::Make("/user/alias", user);
    request->SetArgument("alias", "Grim");
    // The manager owns this name: the pattern below wants 64 hex digits instead of "mine", in the
    // position where the caller put the argument.
    request->SetArgument("nonce", "mine");
    transport->SendRequest(request);
    transport->SendRequest(Request::Make("/time"));

    ASSERT_EQ(http->transfers.size(), 2u);
    const std::string& body = http->transfers[0]->body;
    EXPECT_EQ(http->transfers[0]->url, "http://127.0.0.1:9/user/alias");
    EXPECT_THAT(body, MatchesRegex(R"(\{"msg":\{"alias":"Grim","nonce":"[0-9a-f]{64}","app_version":"[^"]+",)"
                                   R"("session_id":"s-1"\},"key":"app-key","hash":"[0-9a-f]{40}"\})"));
    // The signed text is the "msg" member, byte for byte.
    const std::size_t start = body.find("{", 1);
    const std::size_t end = body.find(",\"key\"");
    const std::string message = body.substr(start, end - start);
    HmacSha1 verifier(AsBytes(SigningKeyText(Bytes{1, 2, 3, 4}, Bytes{9, 9})));
    EXPECT_EQ(JSON::Deserialise(body)["hash"].AsString(), ToHex(verifier.Compute(AsBytes(message))));

    const JsonValue other = JSON::Deserialise(http->transfers[1]->body);
    EXPECT_EQ(JSON::Deserialise(body)["msg"]["alias"].AsString(), "Grim");
    EXPECT_EQ(other["msg"].Find("session_id"), nullptr);
    EXPECT_NE(other["msg"]["nonce"].AsString(), JSON::Deserialise(body)["msg"]["nonce"].AsString());

    // A session written once is written afresh when the player logs in again.
    user->SetSessionID("s-2");
    transport->SendRequest(Request::Make("/inbox/v1.1/get", user));
    EXPECT_EQ(JSON::Deserialise(http->transfers.back()->body)["msg"]["session_id"].AsString(), "s-2");
}

TEST_F(TransportTest, TransportsMadeAtTheSameMomentNeverShareANonce) {
    // A platform that refuses replayed nonces would refuse the second device's requests.
    auto twin = Transport();
    transport->SendRequest(Request::Make("/time"));
    twin->SendRequest(Request::Make("/time"));
    ASSERT_EQ(http->transfers.size(), 2u);
    EXPECT_NE(JSON::Deserialise(http->transfers[0]->body)["msg"]["nonce"].AsString(),
              JSON::Deserialise(http->transfers[1]->body)["msg"]["nonce"].AsString());
}

TEST_F(TransportTest, ArgumentsOfEveryKindArriveAsTheyWereSet) {
    auto request = Request::Make("/event/v1/hashes/valid");
    const JsonObject hashes{{"7", "a\"b\\c é\n"}, {"session_id", JsonArray{1, 2.5, true, nullptr}}};
    request->SetArgument("hashes", hashes);
    // Without a user, an argument of that name is the caller's own.
    request->SetArgument("session_id", "mine");
    transport->SendRequest(request);
    const JsonValue message = JSON::Deserialise(http->transfers.back()->body)["msg"];
    EXPECT_EQ(message["hashes"], JsonValue(hashes));
    EXPECT_EQ(message["session_id"].AsString(), "mine");
}

TEST_F(TransportTest, AnUnsignedRequestHasNoHash) {
    auto request = Request::Make("/handshake");
    request->VerifyMessage = false;
    transport->SendRequest(request);
    EXPECT_EQ(JSON::Deserialise(http->transfers.back()->body).Find("hash"), nullptr);
}

TEST_F(TransportTest, EveryOutcomeOfATransferBecomesAStatus) {
    // Rules fixed by the table: an empty body is a success with a reply. The presence of "error"
    // makes a failure even with code 0, which becomes Unknown. A body that is no JSON object fails
    // but still leaves reply data. After an HTTP failure the body does not count: the 1101 inside
    // the 500 answer is ignored, and the status holds Unknown and HTTP code 0.
    const struct {
        const char* what;
        std::function<void(test::FakeHttp::Transfer&)> answer;
        bool successful;
        Error error;
        int http;
        bool hasReply;
    } cases[] = {
        {"an object", [](auto& t) { t.Answer(R"({"utc": 12})"); }, true, Error::None, 200, true},
        {"an empty body", [](auto& t) { t.Answer(""); }, true, Error::None, 200, true},
        {"a platform error", [](auto& t) { t.Answer(R"({"error": {"code": 1150}})"); }, false, Error::OldAppVersion,
         200, true},
        {"error code 0", [](auto& t) { t.Answer(R"({"error": {"code": 0}})"); }, false, Error::Unknown, 200, true},
        {"a list", [](auto& t) { t.Answer("[1, 2]"); }, false, Error::Unknown, 200, true},
        {"text", [](auto& t) { t.Answer("<html>down</html>"); }, false, Error::Unknown, 200, true},
        {"a transport failure", [](auto& t) { t.FailWith("Connection refused"); }, false, Error::Unknown, 0, false},
        {"an HTTP failure", [](auto& t) { t.Answer(R"({"error": {"code": 1101}})", 500, "Internal Server Error"); },
         false, Error::Unknown, 0, false},
    };
    for (const auto& [what, answer, successful, error, status, hasReply] : cases) {
        const auto request = Exchange(answer);
        ASSERT_TRUE(request->IsComplete()) << what;
        EXPECT_EQ(request->IsSuccessful(), successful) << what;
        ASSERT_TRUE(request->Status()) << what;
        EXPECT_EQ(request->Status()->TessixError, error) << what;
        EXPECT_EQ(request->Status()->HttpStatusCode, status) << what;
        EXPECT_EQ(request->ResponseData() != nullptr, hasReply) << what;
        // Successful requests arrive here too, so a handler has to look at the status before it
        // treats a request as failed.
        EXPECT_EQ(handlers.handled.back(), request.get()) << what;
    }
}

TEST_F(TransportTest, NothingCompletesInsideTheSend) {
    // Answers at the earliest moment, while SendRequest is still running. Completion must wait for
    // UpdateRequests even then, so a caller never gets back an already completed request.
    http->onSend = [](test::FakeHttp::Transfer& transfer) { transfer.Answer("{}"); };
    auto request = Request::Make("/time");
    transport->SendRequest(request);
    EXPECT_FALSE(request->IsComplete());
    transport->UpdateRequests();
    EXPECT_TRUE(request->IsSuccessful());
}

TEST_F(TransportTest, ACallLeavesInTheFrameThatSendsIt) {
    // Were it left for the next frame's poll, its reply could be read only a frame later still.
    const int before = http->polls;
    auto request = Request::Make("/time");
    transport->SendRequest(request);
    EXPECT_EQ(http->polls, before + 1);
    http->transfers.back()->Answer("{}");
    transport->UpdateRequests();
    EXPECT_TRUE(request->IsSuccessful());

    // One that may not be sent has no transfer to move.
    auto refused = Transport("http://example.org");
    const int afterFirst = http->polls;
    refused->SendRequest(Request::Make("/time"));
    EXPECT_EQ(http->polls, afterFirst);
}

// UpdateRequests has to collect finished transfers before it checks the clock. The steps put both
// requests 0.1 s short of the limit, then 0.1 s past it: the answered one succeeds, the silent one
// fails and has its transfer aborted. With the checks reversed, the reply would be thrown away.
TEST_F(TransportTest, ARequestTimesOutOnlyOnceItsTimeIsPast) {
    Frames();
    auto slow = Request::Make("/time");
    auto late = Request::Make("/time");
    transport->SendRequest(slow);
    transport->SendRequest(late);
    RunFor(transport->RequestTimeout() - 0.1);
    transport->UpdateRequests();
    EXPECT_FALSE(slow->IsComplete());

    RunFor(0.2);
    // One finishes on the very frame on which both are past their time: it counts.
    http->transfers[1]->Answer("{}");
    http->Poll();
    transport->UpdateRequests();
    ASSERT_TRUE(slow->IsComplete());
    EXPECT_EQ(slow->Status()->TessixError, Error::TessixTimeOut);
    EXPECT_EQ(slow->Status()->Description, WWWRequestManager::TIMED_OUT);
    EXPECT_TRUE(http->transfers[0]->aborted);
    EXPECT_TRUE(late->IsSuccessful());
}

TEST_F(TransportTest, AReplacedTransportFailsWhatItStillCarried) {
    auto request = Request::Make("/time");
    transport->SendRequest(request);
    // Completes the request at once, with no later UpdateRequests, so nothing waits forever on a
    // manager that is being replaced.
    transport->AbandonRequests();
    ASSERT_TRUE(request->IsComplete());
    EXPECT_EQ(request->Status()->TessixError, Error::Unknown);
    EXPECT_EQ(handlers.handled.size(), 1u);
    EXPECT_TRUE(http->transfers[0]->aborted);
}

TEST_F(TransportTest, OnlyHttpsOrLoopbackIsEverSent) {
    for (const char* address :
         {"http://example.com", "http://10.0.0.1:80", "file:///etc", "http://127.0.0.1@evil.test"}) {
        auto elsewhere = Transport(address);
        auto request = Request::Make("/time");
        elsewhere->SendRequest(request);
        EXPECT_TRUE(http->transfers.empty()) << address;
        elsewhere->UpdateRequests();
        ASSERT_TRUE(request->IsComplete()) << address;
        EXPECT_EQ(request->Status()->TessixError, Error::Unknown) << address;
    }
    for (const char* address :
         {"https://platform.test", "http://127.0.0.1:4000", "http://[::1]:4000", "http://localhost:4000"}) {
        // This transport lives only until the end of the statement, while its transfer stays
        // recorded in http for the count below.
        Transport(address)->SendRequest(Request::Make("/time"));
        EXPECT_EQ(http->transfers.size(), 1u) << address;
        http->transfers.clear();
    }
}

TEST_F(TransportTest, TheLanguageHeaderGoesWithEveryLaterRequestUntilCleared) {
    // Sends a new request on each call and reads its transfer, so it shows what goes out now. An
    // absent header and an empty one both give an empty string.
    const auto language = [&] {
        transport->SendRequest(Request::Make("/time"));
        for (const auto& [name, value] : http->transfers.back()->headers) {
            if (name == WWWRequestManager::c_acceptLanguageHeaderKey) {
                return value;
            }
        }
        return std::string();
    };
    transport->SetLanguageAcceptHeader("de,en;q=0.7,*;q=0.5");
    // Another transport shares the header.
    Transport()->SetLanguageAcceptHeader("de,en;q=0.7,*;q=0.5");
    EXPECT_EQ(language(), "de,en;q=0.7,*;q=0.5");
    transport->SetLanguageAcceptHeader("");
    EXPECT_EQ(language(), "");
}

} // namespace
} // namespace vusk::Vorlan::Tessix
