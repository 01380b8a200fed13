/*
 * Drives the Facebook manager against a scripted network. The fixture provides a fake kit that
 * writes down the calls it gets and answers on a later frame from a table keyed by path. A test
 * therefore sets the replies, makes its call, runs some frames, and then looks at the manager's
 * state, the events raised and the fake's records. The tests of single requests and of the invite
 * plugin need no engine, since they hand a result straight to the code that takes it.
 */
#include "vorlan/social/FacebookManager.h"

#include "base/Json.h"
#include "engine/render/Bitmap.h"
#include "support/EngineTest.h"
#include "vorlan/social/FacebookInvitePlugins.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;
using Type = FacebookRequest::RequestType;

/// A social network's kit whose answers the test writes; each comes on the next frame, as a real kit's would.
struct FakeNetwork final : platform::ISocialNetwork, Tracked {
    void Init(std::function<void()> done) override {
        Later([this, done] {
            // Set before the callback, so that code asking IsInitialized from within it already
            // gets true.
            initialized = true;
            done();
        });
    }
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return token.has_value(); }
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer done) override {
        calls.push_back("login");
        asked = permissions;
        // The token and the reply are set independently of each other. Tests use this to make a
        // log-in that yields no token without any error text, or one that yields a token and still
        // reports an error.
        Later([this, done] {
            if (loginWorks) {
                token = "token-1";
            }
            done(loginResult);
        });
    }
    void LogOut() override {
        ++logOuts;
        token.reset();
    }
    void API(const std::string& path, platform::SocialHttpMethod, const std::map<std::string, std::string>&,
             const platform::SocialForm* form, Answer done) override {
        calls.push_back(path);
        // The form is only lent by pointer, so it is copied. A call without a form leaves the last
        // one in place.
        if (form) {
            lastForm = *form;
        }
        // The reply is looked up when the call is made, not when it is delivered. Changing the
        // table afterwards doesn't alter an answer that is already on its way.
        const platform::SocialResult result = Reply(path);
        Later([done, result] { done(result); });
    }
    void FeedShare(const platform::SocialFeedShare&, Answer done) override {
        Later([done] { done({}); });
    }
    void AppRequest(const platform::SocialAppRequest&, Answer done) override {
        Later([done] { done({}); });
    }
    std::optional<std::string> CurrentAccessToken() const override { return token; }

    // Paths match exactly, version prefix included. A path that isn't in the table gets an error,
    // which is how a test makes a call fail: it asks for an unknown path or erases a known one.
    platform::SocialResult Reply(const std::string& path) const {
        if (const auto answer = replies.find(path); answer != replies.end()) {
            return answer->second;
        }
        return {.error = "no such path"};
    }
    void Later(std::function<void()> work) {
        // The posted work captures this, so it also carries a token of the fake's lifetime. If the
        // fake is gone by the time the frame runs, the work is dropped instead of touching a dead
        // object.
        engine::Engine::Current().Post([work = std::move(work), alive = Token()] {
            if (alive.IsAlive()) {
                work();
            }
        });
    }

    bool initialized = false;
    bool loginWorks = true;
    platform::SocialResult loginResult;
    std::optional<std::string> token;
    // The default replies hold good and bad data side by side: one permission for each of three
    // statuses, and a friends list with two usable entries among four. Tests that need something
    // else overwrite an entry before the call.
    std::map<std::string, platform::SocialResult> replies{
        {FacebookManager::c_getCoreDataQuery,
         {.rawResult = R"({"id": "42", "name": "Ann", "picture": {"data": {"url": "https://p/ann"}},
                          "permissions": {"data": [{"permission": "public_profile", "status": "granted"},
                                                   {"permission": "user_friends", "status": "declined"},
                                                   {"permission": "email", "status": "expired"}]}})"}},
        {FacebookManager::c_checkAuthDataQuery, {.rawResult = R"({"id": "42"})"}},
        {"/v2.0/me/friends", {.rawResult = R"({"data": [{"id": "7", "name": "Bo"}, {"name": "no id"}, 5,
                                     {"id": "8", "picture": {"data": {"url": "https://p/8"}}}]})"}},
    };
    std::vector<std::string> calls;
    std::optional<platform::SocialForm> lastForm;
    std::vector<std::string> asked;
    int activations = 0;
    int logOuts = 0;
};

class FacebookManagerTest : public test::EngineTest {
protected:
    FacebookManagerTest() {
        m_engine->Types().Add<FacebookManager>();
        m_engine->Provide<platform::ISocialNetwork>(network);
    }

    // Eight frames leave room for the start of the kit, the log-in and the reading of the player's
    // data, which follow one another with a frame's wait for each answer. The check is an EXPECT
    // because ASSERT can't be used in a function that returns a value.
    FacebookManager& LoggedIn() {
        FacebookManager& manager = FacebookManager::Instance();
        manager.Login(nullptr);
        Frames(8);
        EXPECT_TRUE(manager.IsLoggedIn());
        return manager;
    }

    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
};

TEST(FacebookRequestTest, AnErrorCodeNamesAnErrorOnlyFromFourHundredOn) {
    const struct {
        int code;
        std::optional<FacebookRequestError> error;
    } cases[] = {{0, std::nullopt},
                 {399, std::nullopt},
                 {400, FacebookRequestError::BadRequest},
                 {403, FacebookRequestError::Forbidden},
                 {500, FacebookRequestError::Unknown},
                 {1001, FacebookRequestError::LoginInvalidated}};
    // 399 is the last code without an error and 400 the first with one. 500 comes out as Unknown,
    // so an error code doesn't need a name of its own to count as an error.
    for (const auto& example : cases) {
        FacebookRequest request(Type::Graph, nullptr);
        request.SetErrorCode(example.code);
        EXPECT_EQ(request.RequestError(), example.error) << example.code;
        EXPECT_EQ(request.IsErrored(), example.error.has_value()) << example.code;
    }
}

TEST(FacebookRequestTest, ARequestCompletesOnceAndAnErrorTextMakesItABadRequest) {
    int heard = 0;
    FacebookRequest request(Type::Login, [&](FacebookRequest*) { ++heard; });
    request.Complete(platform::SocialResult{.error = "refused"});
    // Neither a later success nor a later failure replaces the first result, and the callback
    // isn't called again.
    request.Complete(platform::SocialResult{});
    request.CompleteAsFailure();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(request.RequestError(), FacebookRequestError::BadRequest);
    EXPECT_EQ(request.Result()->error, "refused");

    FacebookRequest cancelled(Type::Login, nullptr);
    cancelled.Complete(platform::SocialResult{.rawResult = R"({"cancelled": true})"});
    EXPECT_FALSE(cancelled.IsErrored()) << "a cancel has no error text";
    EXPECT_EQ(FacebookAPIRequest("/me/friends", platform::SocialHttpMethod::GET, std::nullopt, nullptr).Endpoint(),
              "/v2.0/me/friends");
}

TEST_F(FacebookManagerTest, ALogInReadsWhoThePlayerIsAndTheirPermissions) {
    FacebookManager& manager = FacebookManager::Instance();
    manager.SetRequiredPermissions("public_profile,user_friends");
    std::vector<FacebookRequest*> heard;
    int loggedIn = 0;
    manager.LoggedIn.Add(this, [&] { ++loggedIn; });
    manager.Login([&](FacebookRequest* request) { heard.push_back(request); });
    Frames(8);
    ASSERT_TRUE(manager.IsLoggedIn());
    // Just the number of pointers is looked at, since a request is gone once its answer has been
    // handed on.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(loggedIn, 1);
    // The comma-separated text is split and keeps its order.
    EXPECT_THAT(network->asked, ElementsAre("public_profile", "user_friends"));
    // The player's data and permissions come with one query after the log-in; there is no separate
    // call for the permissions.
    EXPECT_THAT(network->calls, ElementsAre("login", FacebookManager::c_getCoreDataQuery));
    EXPECT_EQ(manager.UserFBID(), "42");
    EXPECT_EQ(manager.UserName(), "Ann");
    EXPECT_EQ(manager.UserPicture(), "https://p/ann");
    // The expired "email" appears in neither the granted nor the declined list.
    EXPECT_THAT(manager.UserGrantedPermissions(), ElementsAre("public_profile"));
    EXPECT_THAT(manager.UserDeclinedPermissions(), ElementsAre("user_friends"));

    // Asked again while logged in, it answers at once, and its queued request later a second time.
    heard.clear();
    manager.Login([&](FacebookRequest* request) { heard.push_back(request); });
    // The immediate answer carries no request, so a callback given to Login has to cope with null.
    EXPECT_THAT(heard, ElementsAre(nullptr));
    Frames(3);
    EXPECT_EQ(manager.ActiveRequests().size(), 1u) << "started, and waiting for the next log-in to complete it";

    EXPECT_TRUE(manager.RequestFriends(nullptr));
    Frames(3);
    ASSERT_EQ(manager.Friends().size(), 2u) << "an entry without an identifier, or that is no object, is skipped";
    // Bo has no picture in the reply, and the missing value becomes an empty text.
    EXPECT_EQ(manager.Friends()[0].ToString(), "[FacebookFriend: Name=Bo, ID=7, PictureURL=]");
    EXPECT_EQ(manager.Friends()[1].PictureURL, "https://p/8");
}

TEST_F(FacebookManagerTest, APhotoOfTheDrawnScreenIsPostedWithItsMessage) {
    EXPECT_FALSE(
        FacebookManager::Instance().TakeScreenShotAndSendToFacebook("shot.png", "Look", std::nullopt, nullptr, nullptr))
        << "only a player who is logged in can post";
    FacebookManager& manager = LoggedIn();
    // The default table has no answer for photos, so without this entry the post would come back
    // as an error.
    network->replies["/v2.0/me/photos"] = {.rawResult = R"({"id": "p1"})"};
    bool taken = false;
    // The request is the manager's and gone once its answer has been handed on, so only what it said is kept.
    std::vector<bool> succeeded;
    ASSERT_TRUE(manager.TakeScreenShotAndSendToFacebook(
        "shot.png", "Look", engine::Rect{{0, 0}, {40, 20}}, [&] { taken = true; },
        [&](FacebookRequest* request) { succeeded.push_back(request && !request->IsErrored()); }));
    EXPECT_FALSE(taken) << "the picture waits for the frame to be drawn";
    // The frames cover both the drawing that the picture waits for and the network's answer to the
    // post.
    Frames(4);
    EXPECT_TRUE(taken);
    EXPECT_THAT(succeeded, ElementsAre(true));
    ASSERT_TRUE(network->lastForm);
    EXPECT_EQ(network->lastForm->texts.at("message"), "Look");
    ASSERT_EQ(network->lastForm->binaries.size(), 1u);
    const platform::SocialForm::Binary& image = network->lastForm->binaries[0];
    EXPECT_EQ(image.fieldName, "image");
    EXPECT_EQ(image.fileName, "shot.png");
    EXPECT_EQ(engine::Bitmap::SizeOfPng(image.bytes), std::pair(40, 20)) << "exactly the area asked for";
}

TEST_F(FacebookManagerTest, AFailedCallChecksTheTokenAndARefusedOneLogsTheGameOut) {
    FacebookManager& manager = LoggedIn();
    int loggedIn = 0;
    std::vector<std::string> invalidated;
    // Added after the first log-in, so the count starts at 0 and shows just what the failed call
    // brings about.
    manager.LoggedIn.Add(this, [&] { ++loggedIn; });
    manager.LoginInvalidated.Add(this, [&](const std::string& token) { invalidated.push_back(token); });

    // A call that fails while the token is still good: checked, and logged in again.
    EXPECT_TRUE(
        manager.API("/me/nothing", platform::SocialHttpMethod::GET, std::map<std::string, std::string>{}, nullptr));
    Frames(6);
    EXPECT_TRUE(manager.IsLoggedIn());
    EXPECT_EQ(loggedIn, 1) << "a good check raises LoggedIn again";
    EXPECT_TRUE(invalidated.empty());

    // The token is gone at the network: the check fails, the game is logged out, and what waited fails.
    network->replies[FacebookManager::c_checkAuthDataQuery] = {.error = "revoked"};
    // Without its reply the friends request fails, and this failure sets off the check that now
    // answers "revoked".
    network->replies.erase("/v2.0/me/friends");
    std::vector<bool> waitingFailed;
    manager.RequestFriends(nullptr);
    // Login calls back twice here: first with null, recorded as false, then with its queued
    // request, recorded as true once that has failed.
    manager.Login([&](FacebookRequest* request) { waitingFailed.push_back(request && request->IsErrored()); });
    Frames(6);
    EXPECT_FALSE(manager.IsLoggedIn());
    // The event hands over the token that was lost, even though the player is logged out by the
    // end.
    EXPECT_THAT(invalidated, ElementsAre("token-1"));
    EXPECT_EQ(network->logOuts, 1);
    EXPECT_THAT(waitingFailed, ElementsAre(false, true)) << "answered at once, then failed by the error";
    EXPECT_FALSE(manager.RequestFriends(nullptr)) << "refused while logged out";
}

TEST_F(FacebookManagerTest, ACancelledLogInLeavesThePlayerOutAndTheNextTriesAgain) {
    network->loginWorks = false;
    network->loginResult = {.rawResult = R"({"cancelled": true})"};
    FacebookManager& manager = FacebookManager::Instance();
    int failed = 0;
    manager.LoginFailed.Add(this, [&] { ++failed; });
    std::vector<bool> errored;
    // No null check is needed, because the answer without a request is given just to a player who
    // is already logged in.
    manager.Login([&](FacebookRequest* request) { errored.push_back(request->IsErrored()); });
    Frames(8);
    EXPECT_FALSE(manager.IsLoggedIn());
    // LoginFailed is raised although the request carries no error, so a listener can't tell a
    // cancel by IsErrored.
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(errored, ElementsAre(false));
    // The reply still says "cancelled" on the second try. The log-in succeeds all the same,
    // because the network now holds a token.
    network->loginWorks = true;
    manager.Login(nullptr);
    Frames(8);
    EXPECT_TRUE(manager.IsLoggedIn());
}

TEST_F(FacebookManagerTest, RequestsThatBreakTheirLimitsOrNeedNothingNewAreSoTold) {
    FacebookManager& manager = LoggedIn();
    FacebookAppRequestConfig config;
    // Both limits are inclusive: 61 characters of message are refused and 60 pass, 256 of data are
    // refused and 255 pass. The message is shortened first so that the second refusal can come
    // from the data alone.
    config.Message = std::string(61, 'm');
    EXPECT_FALSE(manager.AppRequest(config, nullptr));
    config.Message = std::string(60, 'm');
    config.Data = std::string(256, 'd');
    EXPECT_FALSE(manager.AppRequest(config, nullptr));
    config.Data = std::string(255, 'd');
    EXPECT_TRUE(manager.AppRequest(config, nullptr));

    EXPECT_TRUE(manager.RequestPermissions({"public_profile"}, nullptr));
    // No frame has run since the call, so the request is still the last in the list. The list
    // holds base pointers, hence the cast.
    const auto* asked = dynamic_cast<const FacebookPermissionsRequest*>(manager.ActiveRequests().back().get());
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->PermissionsRequested(), "") << "all of them are granted already";

    // A permission request whose log-in fails never reads the permissions.
    network->loginResult = {.error = "no"};
    // Drops the first log-in's record, which would otherwise satisfy the search for "login" below.
    network->calls.clear();
    EXPECT_TRUE(manager.RequestPermissions({"email"}, nullptr));
    Frames(3);
    EXPECT_THAT(network->calls, testing::Contains("login"));
    EXPECT_THAT(network->calls, testing::Not(testing::Contains("/v2.0/me/permissions")));
}

TEST_F(FacebookManagerTest, AReplyWithoutTheExpectedValuesLeavesWhatWasKnown) {
    // Has to be in place before LoggedIn, because the data is read as part of logging in.
    network->replies[FacebookManager::c_getCoreDataQuery] = {
        .rawResult = R"({"id": "42", "name": "Ann", "permissions": {"data": []}})"};
    FacebookManager& manager = LoggedIn();
    EXPECT_EQ(manager.UserName(), "Ann");
    EXPECT_TRUE(manager.UserGrantedPermissions().empty()) << "an empty permission list is no list";
    EXPECT_EQ(manager.UserPicture(), std::nullopt);
    // An object stands where an array is expected, so no friend is taken from it, not even by its
    // "id".
    network->replies["/v2.0/me/friends"] = {.rawResult = R"({"data": {"id": "7"}})"};
    manager.RequestFriends(nullptr);
    Frames(3);
    EXPECT_TRUE(manager.Friends().empty());
}

TEST(FacebookInvitePluginTest, AnAppRequestWithRecipientsCompletesAndAnyOtherResultIsACancel) {
    std::vector<std::string> heard;
    const auto complete = [&](const std::optional<std::string>& id, const std::vector<std::string>& to) {
        heard.push_back(id.value_or("none") + ":" + std::to_string(to.size()));
    };
    const auto cancel = [&] { heard.push_back("cancel"); };
    // A result completes if it has a "request" and a non-empty "to". The number 8 counts as a
    // recipient, which gives "r1:2"; a request of 5 is present but no text, which gives "none:1".
    for (const char* reply : {R"({"request": "r1", "to": ["7", 8]})", R"({"request": "r1", "to": []})",
                              R"({"to": ["7"]})", R"({"request": 5, "to": ["7"]})", "nonsense"}) {
        FacebookInvitePlugin::OnAppRequestFinished(platform::SocialResult{.rawResult = reply}, complete, cancel,
                                                   nullptr);
    }
    FacebookInvitePlugin::OnAppRequestFinished(std::nullopt, complete, cancel, nullptr);
    EXPECT_THAT(heard, ElementsAre("r1:2", "cancel", "cancel", "none:1", "cancel", "cancel"));
}

} // namespace
} // namespace vusk::Vorlan
