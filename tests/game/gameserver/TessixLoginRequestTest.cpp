/*
 * Drives login attempts against scripted platform replies and checks what each attempt sends,
 * stores and reports. A test starts an attempt as a routine, answers the pending call with JSON,
 * and runs frames so that the routine can act on the answer. The stored user and the busy state
 * are reached through static members of TessixLoginRequest, so successive attempts in one test
 * affect each other.
 */
#include "game/gameserver/TessixLoginRequest.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/PlatformFixture.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;
using Vorlan::Tessix::Error;

// The primary guid service carries no token here. A stored token of "kept" after this reply can
// therefore only be the one that the login request sent.
constexpr const char* LOGGED_IN = R"({"login": {"session_id": "s", "user": {"id": 8, "name": "", "alias": "",
    "services": [{"type": "guid", "id": "g", "primary": true}, {"type": "facebook", "id": "f", "token": "x"}]}}})";

/// A provider that answers only when the test says.
class SlowProvider final : public Vorlan::Tessix::AppIntegration::AuthServiceHandler {
public:
    static void Describe(engine::Type<SlowProvider>& type) { type.Base<AuthServiceHandler>(); }
    std::string AuthServiceName() const override { return "facebook"; }
    // Keeps the callback instead of calling it, so the attempt stays waiting until the test
    // invokes pending or the time-out passes.
    void AuthenticateUser(bool, Authenticated onAuth) override { pending = std::move(onAuth); }

    Authenticated pending;
};

class TessixLoginRequestTest : public test::PlatformFixture {
protected:
    TessixLoginRequestTest() {
        // Storage goes to memory, so a test neither reads nor leaves files on the machine.
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        m_engine->Types().Add<SlowProvider>();
    }

    // The request is taken by reference and its routine runs over many frames, so the caller has
    // to keep the request alive until the attempt ends.
    engine::RoutineHandle Attempt(TessixLoginRequest& request, float timeout = 10) {
        return Manager().StartRoutine(request.Run(Manager(), timeout));
    }

    static std::string StoredToken() {
        const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(TessixLoginRequest::STORE_KEY);
        // The marker tells a missing user apart from a stored one whose token is empty.
        return stored ? stored->Get<std::string>("token") : "(none)";
    }
};

TEST_F(TessixLoginRequestTest, ACreateThatGivesNothingToLogInWithEndsTheAttemptAndStoresNothing) {
    // The three replies fail at different depths: an error, a user without services, and a user
    // whose guid service has no token.
    for (const char* reply :
         {R"({"error": {"code": 50003, "message": "no"}})", R"({"user": {"id": 4, "name": "", "alias": ""}})",
          R"({"user": {"id": 4, "name": "", "alias": "",
                                  "services": [{"type": "guid", "id": "g", "primary": true}]}})"}) {
        TessixLoginRequest request;
        const auto attempt = Attempt(request);
        // No frame has run since the start, so the attempt has to mark itself busy as soon as its
        // routine begins.
        EXPECT_TRUE(TessixLoginRequest::IsBusy());
        Answer("/user/login/create", reply);
        Frames();
        EXPECT_FALSE(attempt.IsRunning()) << reply;
        EXPECT_FALSE(TessixLoginRequest::IsBusy()) << reply;
        EXPECT_EQ(StoredToken(), "(none)") << reply;
        EXPECT_EQ(Sent("/user/login/login"), 0) << reply;
    }
}

TEST_F(TessixLoginRequestTest, AStoredUserIsLoggedInAndStoredAgainWithTheTokenThatItSent) {
    TessixLoginRequest::SaveTessixUserToDisk(Vorlan::Tessix::User("guid", "g", "kept"));
    TessixLoginRequest request;
    Attempt(request);
    // Answer gives back the body of the request it replied to, which shows the token that was
    // sent.
    EXPECT_EQ(Answer("/user/login/login", LOGGED_IN)["login"]["token"].AsString(), "kept");
    Frames();
    EXPECT_EQ(request.Error(), Error::None);
    EXPECT_EQ(StoredToken(), "kept");
    EXPECT_EQ(TessixLoginRequest::LoadTessixId(), 8);
    EXPECT_EQ(preferences->GetString(TessixLoginRequest::PREFERENCE_KEY), "8");
    EXPECT_EQ(Sent("/user/login/create"), 0);

    // Refused, the same user is stored again: the account is never given up for a new one.
    Service<Vorlan::Tessix::Services::UserService>().Logout();
    TessixLoginRequest refused;
    Attempt(refused);
    Answer("/user/login/login", R"({"error": {"code": 1100, "message": "no"}})");
    Frames();
    EXPECT_EQ(refused.Error(), Error::InvalidSession);
    EXPECT_EQ(StoredToken(), "kept");
    EXPECT_EQ(TessixLoginRequest::LoadTessixId(), 8);
    EXPECT_EQ(Sent("/user/login/create"), 0);
}

TEST_F(TessixLoginRequestTest, NoWaitOutlastsTheAttemptsTimeOut) {
    // An attempt whose create is never answered holds the others off, but only for their own time-out.
    TessixLoginRequest first;
    Attempt(first);
    TessixLoginRequest second;
    // With a time-out of 1 second, the 1.2 seconds below are enough to end this attempt while the
    // first, with its default of 10, still runs.
    const auto waiting = Attempt(second, 1);
    RunFor(1.2);
    EXPECT_FALSE(waiting.IsRunning());
    // The single create belongs to the first attempt; the second gave up without sending its own.
    EXPECT_EQ(Sent("/user/login/create"), 1);
    Answer("/user/login/create", R"({"error": {"code": 1001, "message": "later"}})");
    Frames();
    EXPECT_FALSE(TessixLoginRequest::IsBusy());

    // A provider that never answers.
    auto& provider = *Spawn(R"(
AuthServiceManager: {authServiceHandlers: [Slow]}
children:
  Slow: {SlowProvider: {}}
)")
                          .Find("Slow")
                          ->GetComponent<SlowProvider>();
    TessixLoginRequest::SaveTessixUserToDisk(Vorlan::Tessix::User("facebook", "f", "old"));
    TessixLoginRequest third;
    const auto asking = Attempt(third, 1);
    Answer("/user/login/login", R"({"error": {"code": 1201, "message": "stale"}})");
    // The refusal of the "old" token makes the attempt ask the provider for a new one, so a
    // callback is now pending.
    EXPECT_TRUE(provider.pending);
    RunFor(1.2);
    EXPECT_FALSE(asking.IsRunning());
    EXPECT_FALSE(TessixLoginRequest::IsBusy());
    EXPECT_EQ(third.Error(), Error::InvalidFacebookToken);
    provider.pending(true, "late");
    Frames();
    EXPECT_EQ(Sent("/user/login/login"), 1) << "an answer after the attempt ended is not acted on";
}

} // namespace
} // namespace vusk::game
