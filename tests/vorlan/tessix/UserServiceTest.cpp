/*
 * Checks how UserService turns platform replies into the current user, its alias and its friends.
 * A call on the service returns an operation; Answer then replies to the request waiting at a
 * path, which fills the operation's Data(), and returns the message that was sent, so one line can
 * check both directions. A successful login sets the current user, on whom the alias and friends
 * calls depend. It also starts a friends request by itself, which stays waiting until the test
 * answers it.
 */
#include "vorlan/tessix/services/UserService.h"
#include "PlatformFixture.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix::Services {
namespace {

using testing::ElementsAre;

// The primary binding comes second, so it must be found by its flag and not by position. Neither
// binding has a token, which lets a test see where the token that was sent ends up.
constexpr const char* LOGGED_IN = R"({"login": {"session_id": "s-1", "user": {"id": 5, "name": "n", "alias": "a",
    "services": [{"type": "facebook", "id": "f"}, {"type": "guid", "id": "g", "primary": true}]}}})";

class UserServiceTest : public test::PlatformFixture {
protected:
    UserService& Users() { return Service<UserService>(); }

    // Leaves the friends request that follows a login unanswered; a test that counts or reads
    // friends has to answer it first.
    UserRef LogIn(const std::string& token = "t-1") {
        auto operation = Users().Login(nullptr, "guid", token);
        Answer("/user/login/login", LOGGED_IN);
        EXPECT_TRUE(operation->Data().Success);
        return operation->Data().User;
    }
};

TEST_F(UserServiceTest, ALogInMakesTheUserCurrentAndReadsTheFriendsWithTheNewSession) {
    std::vector<std::int64_t> heard;
    // Records -1 for a null user, so a logout can be told from a login in the sequence of events.
    Users().LoginChanged.Add(this, [&](const UserRef& user) { heard.push_back(user ? user->TessixID() : -1); });
    std::vector<std::string> order;
    auto operation =
        Users().Login([&](bool, const UserRef&, const auto&) { order.push_back("callback"); }, "guid", "t-1");
    const JsonValue sent = Answer("/user/login/login", LOGGED_IN);
    EXPECT_EQ(JSON::Serialise(sent["login"]), R"({"platform":"android","type":"guid","token":"t-1"})");
    EXPECT_EQ(sent.Find("session_id"), nullptr) << "nobody was logged in";
    ASSERT_TRUE(operation->Data().Success);
    const UserRef& user = Users().CurrentUser();
    ASSERT_EQ(user, operation->Data().User);
    EXPECT_EQ(user->SessionID(), "s-1");
    EXPECT_THAT(heard, ElementsAre(5));
    EXPECT_THAT(order, ElementsAre("callback"));
    // The reply left the token out of the binding that it checked: the one that was sent is kept, or the account
    // could never be logged in again.
    EXPECT_EQ(user->PrimaryAuthService()->Token, "t-1");
    EXPECT_EQ(user->AllAuthServices()[0].Token, std::nullopt);

    // The session must be stored on the user before this request is built, or it would go out
    // without one.
    const JsonValue friends = Answer("/user/login/friendslist", R"({"friends": []})");
    EXPECT_EQ(friends["session_id"].AsString(), "s-1");

    Users().Logout();
    EXPECT_EQ(Users().CurrentUser(), nullptr);
    EXPECT_THAT(heard, ElementsAre(5, -1));
}

TEST_F(UserServiceTest, ALogInReplyThatDoesNotMakeAUserChangesNothing) {
    const UserRef before = LogIn();
    Answer("/user/login/friendslist", R"({"friends": []})");
    // In order: no session id, no primary binding, a session id that is a number, no "login"
    // member, and a platform error. The second has a valid session, yet it is refused because the
    // user could not be logged in again without a primary binding.
    for (const char* reply : {
             R"({"login": {"user": {"id": 6, "name": "n", "alias": "a", "services": [{"type": "guid", "id": "g",
                 "primary": 1}]}}})",
             R"({"login": {"session_id": "s-2", "user": {"id": 6, "name": "n", "alias": "a",
                 "services": [{"type": "guid", "id": "g"}]}}})",
             R"({"login": {"session_id": 7, "user": {"id": 6, "name": "n", "alias": "a"}}})",
             R"({"user": {"id": 6}})",
             R"({"error": {"code": 1201, "message": "refused"}})",
         }) {
        auto operation = Users().Login(nullptr, "guid", "t-2");
        Answer("/user/login/login", reply);
        EXPECT_FALSE(operation->Data().Success) << reply;
        EXPECT_EQ(operation->Data().User, nullptr) << reply;
        EXPECT_EQ(Users().CurrentUser(), before) << reply;
    }
    // The one request belongs to the first login; a refused login must not start another.
    EXPECT_EQ(Sent("/user/login/friendslist"), 1);
}

TEST_F(UserServiceTest, ACreateNeverLogsInAndAlwaysHandsBackARecord) {
    auto created = Users().CreateAnonymousUser();
    const JsonValue sent = Answer("/user/login/create", R"({"user": {"id": 9, "name": "", "alias": "",
        "services": [{"type": "guid", "id": "g", "token": "t", "primary": true}]}})");
    EXPECT_EQ(JSON::Serialise(sent["login"]), R"({"type":"guid"})");
    ASSERT_TRUE(created->Data().Success);
    EXPECT_EQ(created->Data().User->PrimaryAuthService()->Token, "t");
    EXPECT_EQ(Users().CurrentUser(), nullptr);

    auto failed = Users().CreateAnonymousUser();
    http->Waiting("/user/login/create").front()->FailWith("Connection refused");
    Frames();
    EXPECT_FALSE(failed->Data().Success);
    // A failed create still hands back an empty record, so a caller must judge by Success and not
    // by whether User is null.
    ASSERT_NE(failed->Data().User, nullptr);
    EXPECT_TRUE(failed->Data().User->AllAuthServices().empty());
}

TEST_F(UserServiceTest, TheAliasIsWhatThePlatformAnswered) {
    LogIn();
    int modified = 0;
    Users().UserModified.Add(this, [&](const UserRef&) { ++modified; });
    auto changed = Users().ChangeCurrentUserAlias("hero");
    // Answer returns the request, so "hero" is what was asked for; the reply's "HERO" is what the
    // user ends up with.
    EXPECT_EQ(Answer("/user/alias", R"({"alias": "HERO"})")["alias"].AsString(), "hero");
    EXPECT_TRUE(changed->Data().Success);
    EXPECT_EQ(Users().CurrentUser()->Alias(), "HERO");

    auto refused = Users().ChangeCurrentUserAlias("x y");
    // A reply without an alias is a failure even though it carries no error, and it raises no
    // UserModified event.
    Answer("/user/alias", R"({})");
    EXPECT_FALSE(refused->Data().Success);
    EXPECT_EQ(Users().CurrentUser()->Alias(), "HERO");
    EXPECT_EQ(modified, 1);

    // Nobody is current by the time the answer comes: there is nobody to give it to.
    auto orphan = Users().ChangeCurrentUserAlias("late");
    Users().Logout();
    Answer("/user/alias", R"({"alias": "LATE"})");
    EXPECT_FALSE(orphan->Data().Success);
    EXPECT_EQ(modified, 1);
}

TEST_F(UserServiceTest, OneBrokenFriendFailsTheReadAndKeepsTheStoredList) {
    LogIn();
    Answer("/user/login/friendslist", R"({"friends": [{"id": 1, "name": "a", "alias": "A",
        "services": [{"type": "guid", "id": "1", "primary": true}]}]})");
    ASSERT_EQ(Users().CurrentUserFriends().size(), 1u);

    auto read = Users().UpdateCurrentFriends();
    // Of the four entries, the number 3 and the friend without an alias are broken. The operation
    // still lists the good ones, 2 and 4, but reports failure, and the stored list keeps friend 1
    // rather than taking a partial result.
    Answer("/user/login/friendslist", R"({"friends": [
        {"id": 2, "name": "b", "alias": "B", "services": [{"type": "guid", "id": "2", "primary": true}]}, 3,
        {"id": 4, "name": "c", "alias": "C", "services": [{"type": "guid", "id": "4", "primary": true}]},
        {"id": 5, "name": "d", "services": [{"type": "guid", "id": "5", "primary": true}]}]})");
    EXPECT_FALSE(read->Data().Success);
    ASSERT_EQ(read->Data().Users.size(), 2u);
    EXPECT_EQ(read->Data().Users[1]->TessixID(), 4);
    ASSERT_EQ(Users().CurrentUserFriends().size(), 1u);
    EXPECT_EQ(Users().CurrentUserFriends()[0]->TessixID(), 1);
}

} // namespace
} // namespace vusk::Vorlan::Tessix::Services
