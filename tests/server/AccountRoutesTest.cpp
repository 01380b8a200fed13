/*
 * Tests the account, alias, device, state and blob routes by posting JSON to a server, on two
 * database backends. Post wraps the arguments and an optional session into a request body and
 * parses the reply, which the tests check by value or by error code. NewAccount creates an
 * account, logs it in and gives the session that other requests carry. Rows counts what the server
 * stored, which shows whether a refused request left anything behind. Social sign-ins rest on a
 * folder shared with the server, where a token leads to a file naming its user.
 */
#include "ServerTesting.h"
#include "base/Signing.h"
#include "base/SocialTokens.h"
#include "desktop/TemporaryFolder.h"
#include "server/HttpServer.h"
#include "server/Server.h"

#include <filesystem>
#include <fstream>

namespace vusk::server {
namespace {

using test::Envelopes;
using test::InProcessServer;

/// The players' own routes, on a server in this process.
class AccountRoutes : public ::testing::TestWithParam<sql::Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        ServerSettings settings;
        // The server has to hold the secrets of the same m_envelopes that builds the request
        // bodies, and to look for social tokens in the folder that SocialToken writes to. Both are
        // set before the server is made.
        settings.secrets = m_envelopes.Secrets();
        settings.socialNetworkFolder = m_network.Path();
        m_local = std::make_unique<InProcessServer>(GetParam(), settings);
    }

    // Without a session, routes that need one, such as /user/alias, answer 1100. Only the body is
    // returned, so a test judges a reply by its JSON and not by the HTTP status.
    JsonValue Post(const std::string& path, JsonObject args = {}, std::optional<std::string> session = std::nullopt) {
        return JSON::Deserialise(m_local->Post(path, m_envelopes.Body(std::move(args), std::move(session))).body);
    }

    // Empty when the reply holds no error, which is how the tests tell that a request was
    // accepted.
    static std::optional<int> ErrorCode(const JsonValue& reply) { return reply["error"]["code"].AsInt(); }

    static JsonObject Login(std::string_view type, std::string_view token) {
        JsonObject login;
        login["platform"] = JsonValue("android");
        login["type"] = JsonValue(std::string(type));
        login["token"] = JsonValue(std::string(token));
        JsonObject args;
        args["login"] = JsonValue(std::move(login));
        return args;
    }

    // Carries no token: the server makes one for the new device account and returns it among the
    // user's services.
    static JsonObject Anonymous() {
        JsonObject login;
        login["type"] = JsonValue("guid");
        JsonObject args;
        args["login"] = JsonValue(std::move(login));
        return args;
    }

    struct Account {
        std::int64_t id = 0;
        std::string token;
        std::string session;
    };

    /// A new anonymous account, logged in.
    Account NewAccount() {
        const JsonValue created = Post("/user/login/create", Anonymous());
        Account account;
        account.id = created["user"]["id"].AsInt64().value_or(0);
        account.token = created["user"]["services"].AsArray()->at(0)["token"].AsString().value_or("");
        // The session comes from a login with the new token. If that login is refused, value_or
        // leaves it empty, and the check below fails here rather than later in the test that uses
        // the account.
        account.session =
            Post("/user/login/login", Login("guid", account.token))["login"]["session_id"].AsString().value_or("");
        EXPECT_NE(account.session, "");
        return account;
    }

    std::int64_t Rows(const std::string& table) { return m_local->Rows(table); }

    /// A token of the machine's social network for that user, as its stand-in gives one out.
    std::string SocialToken(const std::string& socialUser) {
        // Each call makes a new token, while the file found through it holds the user, so two
        // calls for one user give two live tokens for the same one.
        const std::string token = NewNonce();
        const std::filesystem::path file = std::filesystem::path(m_network.Path()) / SocialTokens::FileOf(token);
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the user is written out
        // before the token is used.
        std::ofstream(file) << socialUser;
        return token;
    }
    void RevokeSocialToken(const std::string& token) {
        std::filesystem::remove(std::filesystem::path(m_network.Path()) / SocialTokens::FileOf(token));
    }

    desktop::TemporaryFolder m_network;
    Envelopes m_envelopes;
    // Declared last and so destroyed first, before the folder that the server takes social tokens
    // from is removed.
    std::unique_ptr<InProcessServer> m_local;
};

TEST_P(AccountRoutes, TheMachinesSocialNetworkBindsOneAccountAndARevokedTokenLogsNobodyIn) {
    const Account account = NewAccount();
    const std::string token = SocialToken("social-ann");
    // Not yet bound: the token is live, but no account knows its user.
    EXPECT_EQ(ErrorCode(Post("/user/login/login", Login("facebook", token))), 1201);
    const JsonValue bound = Post("/user/login/upgrade", Login("facebook", token), account.session)["login"];
    ASSERT_EQ(bound["user"]["id"].AsInt64(), account.id) << JSON::Serialise(bound);
    EXPECT_EQ(bound["session_id"].AsString().value_or("").size(), 64u);

    // A fresh token of the same user, as after a new sign-in, logs into the same account, and shows only itself.
    const std::string later = SocialToken("social-ann");
    const JsonValue login = Post("/user/login/login", Login("facebook", later))["login"];
    EXPECT_EQ(login["user"]["id"].AsInt64(), account.id) << JSON::Serialise(login);
    int shown = 0;
    // The account now has a device binding beside the social one. Just the binding that was logged
    // in with may show its token, so a social login does not give away the device's.
    for (const JsonValue& binding : *login["user"]["services"].AsArray()) {
        if (binding["type"].AsString() == "facebook") {
            EXPECT_EQ(binding["id"].AsString(), "social-ann");
            EXPECT_EQ(binding["token"].AsString(), later);
            ++shown;
        } else {
            EXPECT_FALSE(binding.Find("token")) << "the device's token was not shown";
        }
    }
    EXPECT_EQ(shown, 1);

    // Another account cannot take the same user, and a revoked token logs nobody in.
    const Account other = NewAccount();
    EXPECT_EQ(ErrorCode(Post("/user/login/upgrade", Login("facebook", later), other.session)), 50004);
    RevokeSocialToken(later);
    EXPECT_EQ(ErrorCode(Post("/user/login/login", Login("facebook", later))), 1201);
    // Bindings go by the social user, not by the token: two tokens of social-ann and a refused
    // upgrade still leave a single row.
    EXPECT_EQ(Rows("user_bindings WHERE type = 'facebook'"), 1);
}

TEST_P(AccountRoutes, ADeviceAccountLogsInWithTheTokenItWasGiven) {
    const JsonValue created = Post("/user/login/create", Anonymous());
    const JsonValue& user = created["user"];
    ASSERT_TRUE(user["id"].AsInt64()) << JSON::Serialise(created);
    EXPECT_TRUE(user["name"].AsString());
    EXPECT_TRUE(user["alias"].AsString());
    const JsonValue& binding = user["services"].AsArray()->at(0);
    EXPECT_EQ(binding["type"].AsString(), "guid");
    EXPECT_TRUE(binding.Find("primary"));
    const std::string token = binding["token"].AsString().value_or("");
    EXPECT_EQ(token.size(), 64u);

    // Twice, as the token has to stay valid after a login and come back unchanged.
    for (int time = 0; time < 2; ++time) {
        const JsonValue login = Post("/user/login/login", Login("guid", token))["login"];
        EXPECT_EQ(login["user"]["id"].AsInt64(), user["id"].AsInt64());
        EXPECT_EQ(login["user"]["services"].AsArray()->at(0)["token"].AsString(), token);
        EXPECT_EQ(login["session_id"].AsString().value_or("").size(), 64u);
    }
    EXPECT_NE(Post("/user/login/create", Anonymous())["user"]["id"].AsInt64(), user["id"].AsInt64());
    EXPECT_EQ(Rows("users"), 2);
    // The store keeps the tokens and sessions only as digests.
    EXPECT_EQ(Rows("user_bindings WHERE token_digest = '" + token + "'"), 0);
}

TEST_P(AccountRoutes, ARefusedTokenCreatesNothing) {
    const Account account = NewAccount();
    // The code depends on the kind of login asked for: a guid token, unknown or empty, gives
    // 50001, while account.token, good as a guid token, gives 1201 when it is passed off as a
    // facebook one.
    const struct {
        const char* what;
        JsonObject args;
        int code;
    } refusals[] = {
        {"a device token never given out", Login("guid", NewNonce()), 50001},
        {"the right token of another kind", Login("facebook", account.token), 1201},
        {"an outside account's token", Login("google", "g-token"), 1210},
        {"no token", Login("guid", ""), 50001},
    };
    for (const auto& refusal : refusals) {
        const JsonValue reply = Post("/user/login/login", refusal.args);
        EXPECT_EQ(ErrorCode(reply), refusal.code) << refusal.what << ": " << JSON::Serialise(reply);
    }
    // These args, a facebook login with a token that was never handed out, go to create, upgrade
    // and attach in turn, and each route refuses them with a different code: 50003, 1201 and
    // 50002.
    JsonObject outside;
    outside["type"] = JsonValue("facebook");
    outside["token"] = JsonValue("made-up");
    JsonObject args;
    args["login"] = JsonValue(std::move(outside));
    EXPECT_EQ(ErrorCode(Post("/user/login/create", args)), 50003);
    // Nor does a logged-in player bind another account to its own, whatever the token: a social token that the
    // machine's network never gave out is refused as such.
    EXPECT_EQ(ErrorCode(Post("/user/login/upgrade", args, account.session)), 1201);
    EXPECT_EQ(ErrorCode(Post("/user/login/upgrade", Login("google", "g-token"), account.session)), 50004);
    EXPECT_EQ(ErrorCode(Post("/user/login/attach", args, account.session)), 50002);
    EXPECT_EQ(ErrorCode(Post("/user/login/attach", Login("guid", NewNonce()), account.session)), 50002);
    EXPECT_EQ(ErrorCode(Post("/aws/login", {}, account.session)), 120001);
    // NewAccount accounts for all three: one user, its device binding and the session of its
    // login. A refusal that added a row to one of these tables would raise its count.
    EXPECT_EQ(Rows("users"), 1);
    EXPECT_EQ(Rows("user_bindings"), 1);
    EXPECT_EQ(Rows("sessions"), 1);
}

TEST_P(AccountRoutes, TheAliasFollowsTheNameRule) {
    const Account account = NewAccount();
    // The stored alias is trimmed and in capitals, letters beyond ASCII included. Its length is
    // counted in characters: the 16 letters of the third case pass although they take 32 bytes in
    // UTF-8, and 17 are refused. An empty stored marks a refusal, as for doubled inner spaces,
    // markup or nothing but spaces.
    const struct {
        const char* asked;
        std::optional<std::string> stored;
    } cases[] = {
        {"  dark lord ", "DARK LORD"},
        {"käthe_o'neil-1!", "KÄTHE_O'NEIL-1!"},
        {"ÆØÅÆØÅÆØÅÆØÅÆØÅÆ", "ÆØÅÆØÅÆØÅÆØÅÆØÅÆ"},
        {"ÆØÅÆØÅÆØÅÆØÅÆØÅÆØ", std::nullopt},
        {"two  spaces", std::nullopt},
        {"<b>bold</b>", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        JsonObject args;
        args["alias"] = JsonValue(c.asked);
        const JsonValue reply = Post("/user/alias", args, account.session);
        if (c.stored) {
            EXPECT_EQ(reply["alias"].AsString(), c.stored) << c.asked;
        } else {
            EXPECT_EQ(ErrorCode(reply), 1000) << c.asked;
        }
    }
    // The third case was the last one accepted, so its alias must have outlived the four refusals
    // after it.
    EXPECT_EQ(Post("/user/login/login", Login("guid", account.token))["login"]["user"]["alias"].AsString(),
              "ÆØÅÆØÅÆØÅÆØÅÆØÅÆ");
    JsonObject args;
    args["alias"] = JsonValue("NOBODY");
    EXPECT_EQ(ErrorCode(Post("/user/alias", args)), 1100);
}

TEST_P(AccountRoutes, FriendsAndDevicesBelongToASession) {
    const Account account = NewAccount();
    const JsonValue friends = Post("/user/login/friendslist", {}, account.session);
    ASSERT_TRUE(friends["friends"].AsArray()) << JSON::Serialise(friends);
    EXPECT_TRUE(friends["friends"].AsArray()->empty());
    EXPECT_EQ(ErrorCode(Post("/user/login/friendslist")), 1100);

    JsonObject device;
    for (const char* key :
         {"device_id_type", "device_identifier", "device_type", "device", "os_version", "locale", "carrier"}) {
        device[key] = JsonValue(std::string("v-") + key);
    }
    EXPECT_FALSE(ErrorCode(Post("/device/set", device, account.session)));
    EXPECT_FALSE(ErrorCode(Post("/device/set", device, account.session)));
    EXPECT_EQ(Rows("devices"), 1);
    JsonObject push;
    // Registering for push names the device by its id type and identifier alone. The row counted
    // below has both the new push token and the device field set before, so the token went into
    // the existing row.
    push["device_id_type"] = device["device_id_type"];
    push["device_identifier"] = device["device_identifier"];
    push["push_token"] = JsonValue("push-1");
    push["channel"] = JsonValue("android");
    EXPECT_FALSE(ErrorCode(Post("/device/register/apn", push, account.session)));
    EXPECT_EQ(Rows("devices WHERE push_token = 'push-1' AND device = 'v-device'"), 1);

    // The other six fields are still there, so the missing carrier is enough for the 1000.
    device.erase("carrier");
    EXPECT_EQ(ErrorCode(Post("/device/set", device, account.session)), 1000);
    EXPECT_EQ(ErrorCode(Post("/device/register/apn", push)), 1100);
}

TEST_P(AccountRoutes, APrivateStateIsWrittenOnlyOverTheRevisionTheServerHolds) {
    const Account owner = NewAccount();
    const Account other = NewAccount();
    // Writes as the owner. The version names the revision that the writer believes the server
    // holds, and is empty for a state never written.
    const auto write = [&](const char* path, const std::string& version, std::string_view data) {
        JsonObject state;
        state["version"] = JsonValue(version);
        state["data"] = JSON::Deserialise(data);
        JsonObject args;
        args["state"] = JsonValue(std::move(state));
        return Post(path, args, owner.session);
    };
    JsonObject load;
    load["state"] = JsonValue("");
    EXPECT_EQ(JSON::Serialise(Post("/user/state/load", load, owner.session)), R"({"state":{}})");

    const std::string first = write("/user/state/update", "", R"({"gold":1})")["state"]["version"].AsString().value();
    // The server holds first by now, so an empty version is out of date. The reply carries the
    // held version and data, gold 1, instead of taking gold 2.
    const JsonValue stale = write("/user/state/update", "", R"({"gold":2})");
    EXPECT_EQ(stale["conflict"]["version"].AsString(), first);
    EXPECT_EQ(JSON::Serialise(stale["conflict"]["data"]), R"({"gold":1})");
    // Naming the held version lets the write through, and the state gets a new version, so first
    // is out of date from then on.
    const JsonValue resolved = write("/user/state/resolve", first, R"({"gold":3})");
    ASSERT_TRUE(resolved["state"]["version"].AsString()) << JSON::Serialise(resolved);
    EXPECT_NE(resolved["state"]["version"].AsString(), first);

    const JsonValue loaded = Post("/user/state/load", load, owner.session);
    EXPECT_EQ(loaded["state"]["version"], resolved["state"]["version"]);
    EXPECT_EQ(JSON::Serialise(loaded["state"]["data"]), R"({"gold":3})");
    EXPECT_EQ(JSON::Serialise(Post("/user/state/load", load, other.session)), R"({"state":{}})");
}

TEST_P(AccountRoutes, PublicStatesAreReadByAnyone) {
    const Account account = NewAccount();
    JsonObject update;
    update["state"] = JsonValue("raiding");
    update["fac"] = JsonValue(2);
    EXPECT_FALSE(ErrorCode(Post("/public/user/state/update", update, account.session)));
    update["fac"] = JsonValue(4);
    EXPECT_EQ(ErrorCode(Post("/public/user/state/update", update, account.session)), 1000);

    JsonObject get;
    // One real id, one that no account has and one that is not a number. The states in the reply
    // list just the first, without its fac.
    get["users"] = JsonValue(JsonArray{JsonValue(account.id), JsonValue(account.id + 100), JsonValue("x")});
    const JsonValue states = Post("/public/user/state/get", get);
    EXPECT_EQ(JSON::Serialise(states["states"]), R"([{"id":)" + std::to_string(account.id) + R"(,"state":"raiding"}])");
}

TEST_P(AccountRoutes, APlayerSeesAndDeletesOnlyTheirOwnBlobs) {
    const Account owner = NewAccount();
    const Account other = NewAccount();
    const auto newBlob = [&](const Account& account, const char* type) {
        JsonObject args;
        args["type"] = JsonValue(type);
        args["aws_identity"] = JsonValue("identity");
        const JsonValue blob = Post("/blob/get_new", args, account.session);
        EXPECT_TRUE(blob["path"].AsString()) << JSON::Serialise(blob);
        return blob["id"].AsInt64().value_or(0);
    };
    const std::int64_t a = newBlob(owner, "save");
    const std::int64_t b = newBlob(owner, "save");
    const std::int64_t c = newBlob(owner, "shot");
    const std::int64_t foreign = newBlob(other, "save");
    const auto ids = [&](const Account& account, const char* type) {
        JsonObject args;
        // With no type the request leaves the field out, and the blobs of both types come back.
        if (type) {
            args["type"] = JsonValue(type);
        }
        std::vector<std::int64_t> found;
        const JsonValue reply = Post("/blob/get", args, account.session);
        for (const JsonValue& blob : *reply["blobs"].AsArray()) {
            found.push_back(blob["id"].AsInt64().value_or(0));
        }
        return found;
    };
    EXPECT_EQ(ids(owner, "save"), (std::vector{a, b}));
    EXPECT_EQ(ids(owner, nullptr), (std::vector{a, b, c}));

    // Of the three ids only a goes: b is asked for but also excluded, and foreign belongs to the
    // other account. The request still succeeds, so another player's id is passed over without an
    // error.
    JsonObject erase;
    erase["type"] = JsonValue("save");
    erase["ids"] = JsonValue(JsonArray{JsonValue(a), JsonValue(b), JsonValue(foreign)});
    erase["excluded_ids"] = JsonValue(JsonArray{JsonValue(b)});
    EXPECT_FALSE(ErrorCode(Post("/blob/delete", erase, owner.session)));
    EXPECT_EQ(ids(owner, nullptr), (std::vector{b, c}));
    EXPECT_EQ(ids(other, nullptr), (std::vector{foreign}));
}

// A further backend has to be listed here to be tested; BackendName supplies the names that tell
// the runs apart.
INSTANTIATE_TEST_SUITE_P(Server, AccountRoutes, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

} // namespace
} // namespace vusk::server
