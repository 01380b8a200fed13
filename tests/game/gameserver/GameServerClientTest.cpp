/*
 * Drives RequestManager over a fake transport and checks the whole life of a call: how it is
 * signed, how its reply or failure becomes a status, and how it is sent again. Time moves when a
 * test runs frames, and the manager reads replies and time-outs in UpdateRequests, so a test
 * answers a transfer, runs frames and then updates. Two fixtures build on the first: one follows a
 * wait that asks the player through a popup, the other a handler that retries by itself.
 */
#include "base/Json.h"
#include "base/Signing.h"
#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/AutoRetryRequestHandler.h"
#include "game/gameserver/RegisterTypes.h"
#include "game/gameserver/RequestFailedPopup.h"
#include "game/gameserver/RequestManager.h"
#include "platform/ICrashReporter.h"
#include "platform/IDeviceInfo.h"
#include "support/EngineTest.h"
#include "support/FakeHttp.h"
#include "vorlan/core/NetworkState.h"

#include <gmock/gmock.h>

namespace vusk::game::AppServer {
namespace {

using testing::MatchesRegex;

// POST and GET have key pairs of their own, so a call signed with the wrong pair fails the
// comparison.
const Bytes POST_SECRET{0x11, 0x22, 0x33, 0x44};
const Bytes POST_CONTROL{0x05, 0x06};
const Bytes GET_SECRET{0x77, 0x66};
const Bytes GET_CONTROL{0x01};

struct Device final : platform::IDeviceInfo {
    // Gives a reference to the member, so a test can change the version after the engine has been
    // given the device.
    const platform::DeviceParameters& Parameters() const override { return parameters; }
    bool HasGameServices(bool) override { return false; }
    platform::DeviceParameters parameters;
};

struct Handled final : IRequestErrorHandler {
    // The pointers do not keep the requests alive. The tests count them and do not follow them.
    void HandleErrors(Request& request) override { requests.push_back(&request); }
    std::vector<Request*> requests;
};

std::shared_ptr<Vorlan::Tessix::User> UserWithSession(std::string session) {
    auto user = std::make_shared<Vorlan::Tessix::User>();
    user->SetSessionID(std::move(session));
    return user;
}

std::string Header(const test::FakeHttp::Transfer& transfer, std::string_view name) {
    for (const auto& [key, value] : transfer.headers) {
        if (key == name) {
            return value;
        }
    }
    // A marked text tells a missing header from one that was sent empty.
    return "(none)";
}

class GameServerClientTest : public test::EngineTest {
protected:
    GameServerClientTest() {
        m_engine->Provide<platform::IHttp>(http);
        device->parameters.appVersion = "2.5";
        m_engine->Provide<platform::IDeviceInfo>(device);
        RegisterGameServerTypes(m_engine->Types());
        // Calls are timed from the first frame on.
        Frames();
    }

    std::shared_ptr<Request> Send(std::shared_ptr<Request> request) {
        manager.SendRequest(request);
        return request;
    }

    /// Sends a call, answers it as the test says, and runs the frame that reads it.
    std::shared_ptr<Request> Exchange(const std::function<void(test::FakeHttp::Transfer&)>& answer) {
        auto request = Send(Request::Make("/daily/get", UserWithSession("s-1")));
        // The newest transfer is the one that belongs to the call just sent.
        answer(*http->transfers.back());
        Frames();
        manager.UpdateRequests();
        return request;
    }

    /// Moves the manager on for that many frames.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The engine's frame comes before the manager's update, so a routine sees a completion
            // one frame later. That is why tests pump two frames after an answer: the first
            // completes the call, the second lets the waiting routine go on.
            Frames();
            manager.UpdateRequests();
        }
    }

    struct Owner final : engine::Component {};
    engine::Component& owner = engine::Node::Create("Owner").AddComponent<Owner>();
    std::shared_ptr<test::FakeHttp> http = std::make_shared<test::FakeHttp>();
    std::shared_ptr<Device> device = std::make_shared<Device>();
    Handled handled;
    // Stands after the handler whose address it takes, so it is built later and destroyed earlier.
    // The 15 is the time-out in seconds, which the time-out test approaches with 14 and passes
    // with 15.5.
    RequestManager manager{ConnectionConfig{POST_SECRET, GET_SECRET, "http://127.0.0.1:9"},
                           std::make_shared<HmacSha1>(AsBytes(SigningKeyText(POST_SECRET, POST_CONTROL))),
                           std::make_shared<HmacSha1>(AsBytes(SigningKeyText(GET_SECRET, GET_CONTROL))),
                           &handled,
                           Vorlan::Tessix::NetworkLogLevel::Full,
                           15,
                           nullptr};
};

TEST_F(GameServerClientTest, APostIsSignedOverItsBodyAndItsOwnUsersSession) {
    auto request = Request::Make("/2/user/login", UserWithSession("s-1"));
    request->SetArgument("alias", "GRIM");
    request->SetArgument("ts", 1700000000.5);
    Send(request);
    // A call of nobody, sent after it, carries no session: not the one that the last call had.
    Send(Request::Make("/2/user/login"));
    // A user whose session is empty must be treated like no user at all.
    auto ended = UserWithSession("");
    Send(Request::Make("/2/user/login", ended));

    ASSERT_EQ(http->transfers.size(), 3u);
    const auto& first = *http->transfers[0];
    EXPECT_EQ(first.url, "http://127.0.0.1:9/vusk/2/user/login");
    // The version and the nonce follow the test's own arguments, and the version "2.5" is written
    // as a number, without quotes.
    EXPECT_THAT(first.body,
                MatchesRegex(R"(\{"alias":"GRIM","ts":1700000000\.5,"version":2\.5,"vusk-n":"[0-9a-f]{64}"\})"));
    EXPECT_EQ(Header(first, "session-id"), "s-1");
    EXPECT_EQ(Header(first, "content-type"), "application/json");
    HmacSha1 verifier(AsBytes(SigningKeyText(POST_SECRET, POST_CONTROL)));
    // The signed text is the body with the session appended directly, with nothing between them.
    // It is computed over the body as sent, so even a change in the order of members would alter
    // it.
    EXPECT_EQ(Header(first, "vusk-rh"), ToHex(verifier.Compute(AsBytes(first.body + "s-1"))));

    for (const std::size_t later : {1u, 2u}) {
        const auto& other = *http->transfers[later];
        EXPECT_EQ(Header(other, "session-id"), "(none)") << later;
        // Without a session the body alone is signed.
        EXPECT_EQ(Header(other, "vusk-rh"), ToHex(verifier.Compute(AsBytes(other.body)))) << later;
    }
    // The first two calls go to the same path, but each needs a nonce of its own.
    EXPECT_NE(JSON::Deserialise(first.body)["vusk-n"].AsString(),
              JSON::Deserialise(http->transfers[1]->body)["vusk-n"].AsString());
}

TEST_F(GameServerClientTest, AVersionThatIsNotOneNumberIsLeftOut) {
    // "2.5" reads as one number and is sent; "1.2.3" does not.
    device->parameters.appVersion = "1.2.3";
    auto request = Send(Request::Make("/daily/get", UserWithSession("s")));
    EXPECT_EQ(JSON::Deserialise(http->transfers.back()->body).Find("version"), nullptr);
    // A re-send takes a new nonce in the same place.
    const std::string nonce = *JSON::Deserialise(http->transfers.back()->body)["vusk-n"].AsString();
    Send(request);
    EXPECT_NE(JSON::Deserialise(http->transfers.back()->body)["vusk-n"].AsString(), nonce);
    // The one entry left is the nonce: the second sending replaced it instead of adding another,
    // and no version was stored.
    EXPECT_EQ(request->RequestData().size(), 1u);
}

TEST_F(GameServerClientTest, AGetEscapesItsQueryAndSignsTheAddressAsSent) {
    auto request = Request::Make("/event", UserWithSession("s-2"), Request::Type::GET);
    request->SetArgument("name", "a&b=c d");
    request->SetArgument("n", 3);
    Send(request);
    const auto& transfer = *http->transfers.back();
    EXPECT_EQ(transfer.method, "GET");
    // The separators inside the value are escaped, so "a&b=c d" stays one argument, and a space
    // becomes %20 and not a plus sign. The nonce is missing here because a GET carries it in a
    // header.
    EXPECT_EQ(transfer.url, "http://127.0.0.1:9/vusk/event?name=a%26b%3Dc%20d&n=3&version=2.5");
    EXPECT_THAT(Header(transfer, "vusk-n"), MatchesRegex("[0-9a-f]{64}"));
    HmacSha1 verifier(AsBytes(SigningKeyText(GET_SECRET, GET_CONTROL)));
    // A GET has no body to sign, so the full address takes its place, query and escapes included,
    // followed by the session.
    EXPECT_EQ(Header(transfer, "vusk-rh"), ToHex(verifier.Compute(AsBytes(transfer.url + "s-2"))));
}

TEST_F(GameServerClientTest, EveryReplyReadsAsTheStatusItCarries) {
    struct Case {
        const char* name;
        std::function<void(test::FakeHttp::Transfer&)> answer;
        Error error;
        int http;
        const char* description;
        bool hasData;
    };
    // The HTTP code is kept when the reply came with status 200, even if its content is an error;
    // a failed status or transport gives 0. Data is kept whenever the reply is a JSON object, so
    // the 500 with {"user": {}} still has some. An "error" member makes the call fail whatever its
    // shape, and code 0 inside it does not turn it into a success.
    const std::vector<Case> cases{
        {"success", [](auto& t) { t.Answer(R"({"user": {"id": 3}})"); }, Error::None, 200, "", true},
        {"expired", [](auto& t) { t.Answer(R"({"error": {"code": 1004, "message": "gone"}})"); }, Error::ExpiredSession,
         200, "gone", true},
        {"undefined code", [](auto& t) { t.Answer(R"({"error": {"code": 999}})"); }, Error::UnknownError, 200, "",
         true},
        {"code of success", [](auto& t) { t.Answer(R"({"error": {"code": 0, "message": "x"}})"); }, Error::UnknownError,
         200, "x", true},
        {"no code", [](auto& t) { t.Answer(R"({"error": {}})"); }, Error::UnknownError, 200, "", true},
        {"error not an object", [](auto& t) { t.Answer(R"({"error": "bad"})"); }, Error::UnknownError, 200, "", true},
        {"status 500", [](auto& t) { t.Answer(R"({"user": {}})", 500, "Oops"); }, Error::UnknownError, 0, "500 Oops",
         true},
        {"not json", [](auto& t) { t.Answer("[1]"); }, Error::UnknownError, 200, "Failed deserialise WWW.error", false},
        {"transport", [](auto& t) { t.FailWith("Couldn't connect to server"); }, Error::UnknownError, 0,
         "Couldn't connect to server", false},
        {"error page", [](auto& t) { t.Answer("<!DOCTYPE HTML><html><title>Broken</title></html>", 404, "Not Found"); },
         Error::UnknownError, 0, "HTTP Not Found, Broken. (May be caused by an unhandled server exception)", false},
        {"plain html", [](auto& t) { t.Answer("<html><title>T</title></html>", 502, "Bad"); }, Error::UnknownError, 0,
         "HTTP T", false},
    };
    for (const Case& c : cases) {
        // All cases share one handler, so its list is emptied for the count at the end of each
        // round.
        handled.requests.clear();
        const auto request = Exchange(c.answer);
        ASSERT_TRUE(request->IsComplete()) << c.name;
        ASSERT_TRUE(request->Status()) << c.name;
        EXPECT_EQ(request->Status()->Error, c.error) << c.name;
        EXPECT_EQ(request->Status()->HttpStatusCode, c.http) << c.name;
        EXPECT_EQ(request->Status()->Description, c.description) << c.name;
        EXPECT_EQ(request->ResponseData() != nullptr, c.hasData) << c.name;
        EXPECT_EQ(request->IsSuccessful(), c.error == Error::None) << c.name;
        // The handler is told once of each completed call, the successful one included.
        EXPECT_EQ(handled.requests.size(), 1u) << c.name;
    }
}

TEST(GameServerErrorPage, ShortTextsAndAnOpenTitleStillGiveAFailure) {
    // The expected texts fit an error text that loses its first four characters: "404 " would go
    // from "404 Not Found", "1004" goes from "1004 Gone" and leaves a second space, and "5" leaves
    // nothing. An unclosed title runs to the end of the page. The plain page of the last row gives
    // its title alone, without the error text.
    for (const auto& [error, page, message] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"", "<!DOCTYPE HTML>", "HTTP "},
             {"5", "<!DOCTYPE HTML><title>Cut short",
              "HTTP , Cut short. (May be caused by an unhandled server exception)"},
             {"1004 Gone", "<!DOCTYPE HTML>", "HTTP  Gone"},
             {"abc", "<html><title>T", "HTTP T"}}) {
        const RequestStatus status = StatusFromErrorPage(error, page);
        // A page never carries one of our codes: even "1004" in an error text is only an HTTP failure.
        EXPECT_EQ(status.Error, Error::UnknownError) << error;
        EXPECT_EQ(status.Description, message) << error;
    }
}

TEST_F(GameServerClientTest, AReplyThatIsNotJsonIsReportedWithoutItsText) {
    struct Reporter final : platform::ICrashReporter {
        void Log(std::string_view line) override { lines.emplace_back(line); }
        void SetCustomKey(std::string_view, std::string_view) override {}
        void SetUserId(std::string_view) override {}
        void LogException(std::string_view message) override { exceptions.emplace_back(message); }
        std::vector<std::string> lines;
        std::vector<std::string> exceptions;
    };
    const auto reporter = std::make_shared<Reporter>();
    m_engine->Provide<platform::ICrashReporter>(reporter);

    // Text that reads as JSON, even when it is not an object, is no garbled reply.
    Exchange([](auto& t) { t.Answer("null"); });
    Exchange([](auto& t) { t.Answer("[1]"); });
    EXPECT_TRUE(reporter->exceptions.empty());

    // The reply imitates private data, a session and an alias, so that the checks below can look
    // for both in the log.
    const auto request = Exchange([](auto& t) { t.Answer("session-id=s-1; alias=Mara"); });
    EXPECT_EQ(request->Status()->Error, Error::UnknownError);
    EXPECT_EQ(request->Status()->Description, "Failed deserialise WWW.error");
    ASSERT_EQ(reporter->exceptions.size(), 1u);
    // The report names the path of the call, which is enough to find it without quoting the reply.
    EXPECT_THAT(reporter->exceptions[0], MatchesRegex("RequestManagerException .*/daily/get.*"));
    std::vector<std::string> logged;
    // Other lines may be logged as well, so those with the manager's prefix are picked out first.
    for (const std::string& line : reporter->lines) {
        if (line.starts_with("RequestManagerException: ")) {
            logged.push_back(line);
        }
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find("s-1"), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("Mara"), std::string::npos) << logged[0];
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(GameServerClientTest, ACallThatOutlivesTheTimeOutFailsAndItsTransferIsStopped) {
    auto request = Send(Request::Make("/daily/get", UserWithSession("s")));
    // RunFor moves the engine's time but does not update the manager, so the update follows by
    // hand. 14 seconds are within the limit of 15; the next 1.5 go past it.
    RunFor(14);
    manager.UpdateRequests();
    EXPECT_FALSE(request->IsComplete());
    RunFor(1.5);
    manager.UpdateRequests();
    ASSERT_TRUE(request->IsComplete());
    EXPECT_EQ(request->Status()->Error, Error::TimeOut);
    EXPECT_EQ(request->Status()->Description, "SERVER_TIME_OUT");
    EXPECT_TRUE(http->transfers.back()->aborted);
}

TEST_F(GameServerClientTest, AnOperationParsesEachCompletionAndAnEmptyReplyGivesTheDefault) {
    auto request = Request::Make("/2/user/login", UserWithSession("s"));
    int parsed = 0;
    // The -2 would show that the parser ran on a failed call. The second half of the test expects
    // 0 instead, the default of int.
    const auto operation = AsyncOperation<int>::Make(&manager, request, [&parsed](const Request& done) {
        ++parsed;
        return done.IsSuccessful() ? MemberOf(*done.ResponseData(), "n").AsInt().value_or(-1) : -2;
    });
    Send(request);
    auto waiting = owner.StartRoutine(BasicAsyncOperation::Wait(operation));
    http->transfers.back()->Answer(R"({"n": 7})");
    Pump(2);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_EQ(operation->Data(), 7);

    // Sent again, it completes again with what the new reply says.
    Send(request);
    http->transfers.back()->FailWith("reset");
    Pump();
    EXPECT_FALSE(operation->IsSuccessful());
    EXPECT_EQ(operation->Data(), 0);
    // The second completion brought no data, so the parser was not called again and the old 7 was
    // replaced by the default.
    EXPECT_EQ(parsed, 1);
}

/// The request-failed popup, and a call that waits on it.
class RetryTest : public GameServerClientTest {
protected:
    RetryTest() {
        // The popup is made before the routine starts, so it is there when a failure needs it.
        popup =
            Spawn("RequestFailedPopup: {canvas: Dialog}\nchildren:\n  Dialog: {}").GetComponent<RequestFailedPopup>();
        request = Request::Make("/2/chest/open", UserWithSession("old"));
        operation = BasicAsyncOperation::Make(&manager, request);
        Send(request);
        routine = owner.StartRoutine(BasicAsyncOperation::RetryableWait(operation, true));
    }
    // The reconnection is static and outlives the test, while its callables refer to the test's
    // local variables, so it has to be cleared here.
    ~RetryTest() override { BasicAsyncOperation::SetReconnection({}); }

    // An empty text stands for a call that got no reply at all; any other text is the body of a
    // reply.
    void FailLast(std::string reply = "") {
        if (reply.empty()) {
            http->transfers.back()->FailWith("Couldn't connect to server");
        } else {
            http->transfers.back()->Answer(std::move(reply));
        }
        Pump(2);
    }

    RequestFailedPopup* popup = nullptr;
    std::shared_ptr<Request> request;
    std::shared_ptr<BasicAsyncOperation> operation;
    engine::RoutineHandle routine;
};

TEST_F(RetryTest, AFailureShowsThePopupAndBackEndsTheCall) {
    EXPECT_FALSE(popup->IsVisible());
    FailLast();
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_TRUE(routine.IsRunning());
    popup->BackClicked();
    Pump();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(operation->IsSuccessful());
    // Going back must not send the call again: the first transfer remains the only one.
    EXPECT_EQ(http->transfers.size(), 1u);
}

TEST_F(RetryTest, OnePressRetriesTwiceThenTheThirdFailureHoldsRetryForTenSeconds) {
    FailLast();
    popup->RetryClicked();
    Pump();
    ASSERT_EQ(http->transfers.size(), 2u);
    EXPECT_TRUE(popup->IsVisible());

    // The second failure is tried again at once, on the first press.
    FailLast();
    // The first press covers two sendings: transfer 2 by the press itself, and transfer 3 by the
    // failure that followed it.
    ASSERT_EQ(http->transfers.size(), 3u);

    FailLast();
    // The hold lasts ten seconds: after 9.5 it still stands, and the further second below ends it.
    RunFor(9.5);
    manager.UpdateRequests();
    EXPECT_EQ(http->transfers.size(), 3u);
    // This is still the confirmation of the first press. If the end of the hold did not clear it,
    // the call would go out unasked.
    EXPECT_TRUE(popup->RetryConfirmed);
    RunFor(1);
    manager.UpdateRequests();
    // Held back, and then it needs a new press.
    EXPECT_FALSE(popup->RetryConfirmed);
    Pump(5);
    EXPECT_EQ(http->transfers.size(), 3u);
    popup->RetryClicked();
    Pump();
    ASSERT_EQ(http->transfers.size(), 4u);
    http->transfers.back()->Answer("{}");
    Pump(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_FALSE(popup->IsVisible());
}

// The arguments are pointers to the test's variables, since the routine runs on after the callable
// that made it has returned. The new user is set one frame late, so a retry that did not wait for
// the log-in would still send the old session.
engine::Routine LogInAgain(std::shared_ptr<Vorlan::Tessix::User>* current, int* reconnects) {
    ++*reconnects;
    co_await engine::NextFrame();
    *current = UserWithSession("new");
}

TEST_F(RetryTest, AnExpiredSessionLogsInAgainAndSendsAsTheCurrentUserWithoutAsking) {
    std::shared_ptr<Vorlan::Tessix::User> current = request->User();
    int reconnects = 0;
    // The first callable starts a new log-in, the second gives the user to send as once that is
    // done.
    BasicAsyncOperation::SetReconnection(
        {[&](Error) { return LogInAgain(&current, &reconnects); }, [&] { return current; }});
    FailLast(R"({"error": {"code": 1004, "message": "expired"}})");
    EXPECT_FALSE(popup->IsVisible());
    Pump(3);
    EXPECT_EQ(reconnects, 1);
    ASSERT_EQ(http->transfers.size(), 2u);
    const auto& again = *http->transfers.back();
    // The request was made with the session "old", so the header shows that the user was exchanged
    // before the second sending.
    EXPECT_EQ(Header(again, "session-id"), "new");
    HmacSha1 verifier(AsBytes(SigningKeyText(POST_SECRET, POST_CONTROL)));
    EXPECT_EQ(Header(again, "vusk-rh"), ToHex(verifier.Compute(AsBytes(again.body + "new"))));

    // A second refusal asks; the retry logs in again first. A refused request does so too, but keeps its user.
    FailLast(R"({"error": {"code": 1004}})");
    EXPECT_TRUE(popup->IsVisible());
    // The count is still 1: the second refusal waits for the player before it logs in again.
    EXPECT_EQ(reconnects, 1);
    popup->RetryClicked();
    Pump(3);
    EXPECT_EQ(reconnects, 2);
    ASSERT_EQ(http->transfers.size(), 3u);
    const auto sentAs = request->User();
    FailLast(R"({"error": {"code": 1003}})");
    // The third failure: Retry is held back first.
    RunFor(10.5);
    popup->RetryClicked();
    Pump(3);
    EXPECT_EQ(reconnects, 3);
    // Compares the user objects and not their sessions, as every log-in sets the same text "new".
    EXPECT_EQ(request->User(), sentAs);
    // Without this the check above would prove nothing: the third log-in did make another user.
    EXPECT_NE(current, sentAs);
    http->transfers.back()->Answer("{}");
    Pump(2);
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_FALSE(routine.IsRunning());
}

} // namespace
} // namespace vusk::game::AppServer

namespace vusk::game::AppServer {
namespace {

using Vorlan::NetworkState;

/// A call seen through by the handler without the player, on a server that answers as the test says.
class AutoRetryTest : public GameServerClientTest {
protected:
    AutoRetryTest() {
        // A time-out of one second in place of 15 keeps the runs with several time-outs short.
        manager.RequestTimeout = 1;
        request = Request::Make("/event", UserWithSession("s"));
        operation = BasicAsyncOperation::Make(&manager, request);
        Send(request);
        // The network state is one object shared by all tests, so each starts from a known value
        // and not from what the last one left.
        NetworkState::Instance().SetNetworkState(NetworkState::Status::Online);
        // The call is already under way here. The handler first waits for it and sends it again
        // only after a failure.
        handler = std::make_unique<AutoRetryRequestHandler>(operation);
        routine = owner.StartRoutine(handler->Run());
    }

    void Reply(std::string text) {
        http->transfers.back()->Answer(std::move(text));
        Pump(2);
    }

    std::shared_ptr<Request> request;
    std::shared_ptr<BasicAsyncOperation> operation;
    std::unique_ptr<AutoRetryRequestHandler> handler;
    engine::RoutineHandle routine;
};

TEST_F(AutoRetryTest, ASuccessEndsTheRunAtItsFirstWait) {
    Reply("{}");
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(handler->IsSuccessful());
    // Nothing was sent again, yet this reads 2, so it is no count of repeated sendings.
    EXPECT_EQ(handler->RetryCount(), 2);
    EXPECT_EQ(http->transfers.size(), 1u);
}

TEST_F(AutoRetryTest, TimeOutsAreSentAgainAfterGrowingPausesUntilTheWaitsRunOut) {
    std::vector<double> sentAt{engine::Time::UnscaledNow()};
    // 300 steps of 0.05 give 15 seconds. The longest run needs about 13: three time-outs of 1, a
    // pause of 2.5 and one of 7.5.
    for (int step = 0; step < 300 && routine.IsRunning(); ++step) {
        RunFor(0.05);
        manager.UpdateRequests();
        // A grown list means that the call went out again during this step, so the time is exact
        // to about one step.
        if (http->transfers.size() > sentAt.size()) {
            sentAt.push_back(engine::Time::UnscaledNow());
        }
    }
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(handler->IsSuccessful());
    EXPECT_EQ(request->Status()->Error, Error::TimeOut);
    ASSERT_EQ(sentAt.size(), 3u) << "three waits, with a pause before each of the last two";
    // After each time-out comes a pause: up to 2.5 seconds the first time, then between 2.5 and three times the last.
    const double first = sentAt[1] - sentAt[0] - manager.RequestTimeout;
    const double second = sentAt[2] - sentAt[1] - manager.RequestTimeout;
    // Allows three polling steps of 0.05, since a time-out and the end of a pause are each noticed
    // late.
    constexpr double STEP = 0.15;
    EXPECT_GE(first, -STEP);
    EXPECT_LE(first, AutoRetryRequestHandler::c_retryDelayBase + STEP);
    // Three times a short first pause can be less than the base, so the bounds are sorted. A first
    // pause of 0.5 allows 1.5 to 2.5, one of 2 allows 2.5 to 6.
    EXPECT_GE(second, std::min(AutoRetryRequestHandler::c_retryDelayBase, 3 * first) - STEP);
    EXPECT_LE(second, std::max(AutoRetryRequestHandler::c_retryDelayBase, 3 * first) + STEP);
}

TEST_F(AutoRetryTest, OfflineAFailureWaitsForTheNetworkAndItsReturnSendsTheCallAgain) {
    // The state is set before the failure, so the handler finds the network gone when it looks at
    // the reason.
    NetworkState::Instance().SetNetworkState(NetworkState::Status::Offline);
    http->transfers.back()->FailWith("Couldn't connect to server");
    Pump(2);
    EXPECT_TRUE(handler->IsHolding());
    Pump(20);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(http->transfers.size(), 1u);

    NetworkState::Instance().SetNetworkState(NetworkState::Status::Online);
    Pump(2);
    // The return of the network is enough; nobody told the handler to go on.
    ASSERT_EQ(http->transfers.size(), 2u);
    Reply("{}");
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(handler->IsSuccessful());
}

TEST_F(AutoRetryTest, AnyOtherFailureHoldsForTheOwnerWhoMayGoOnOrCancel) {
    Reply(R"({"error": {"code": 1001, "message": "down"}})");
    // The network is online here, so no change of its state can end this hold, unlike in the test
    // above.
    EXPECT_TRUE(handler->IsHolding());
    Pump(20);
    EXPECT_EQ(http->transfers.size(), 1u);
    // Despite its name this also ends a hold that a server error caused.
    handler->NoInternetRetryRequest();
    Pump(2);
    ASSERT_EQ(http->transfers.size(), 2u);

    Reply(R"({"error": {"code": 1001, "message": "down"}})");
    EXPECT_TRUE(handler->IsHolding());
    // Cancelling ends the run while it holds. The call stays failed and no third transfer is made.
    handler->CancelRequestRun();
    Pump(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(handler->IsSuccessful());
    EXPECT_EQ(http->transfers.size(), 2u);
}

} // namespace
} // namespace vusk::game::AppServer
