#include "server/platform/PlatformRoutes.h"

#include "base/Culture.h"
#include "base/Signing.h"
#include "base/SocialTokens.h"
#include "base/Strings.h"
#include "base/Utf8.h"
#include "server/Server.h"
#include "server/Sessions.h"
#include "server/sql/Schema.h"

namespace vusk::server {
namespace {

constexpr std::string_view GUID = "guid";
constexpr std::string_view SOCIAL = "facebook";
constexpr std::size_t MAX_ALIAS_CHARACTERS = 16;

/// The caller's own account as the client reads it. A binding carries its token only when the caller has just shown
/// it: the store keeps digests alone. Nobody else's record is ever written with its bindings.
JsonObject OwnUserObject(sql::Connection& db, std::int64_t userId, std::string_view shownType,
                         std::string_view shownToken) {
    JsonObject user;
    sql::Statement& find = db.Prepare("SELECT name, alias FROM users WHERE id = ?");
    find.Bind(1, userId);
    if (find.Step()) {
        user["id"] = JsonValue(userId);
        user["name"] = JsonValue(find.Text(0));
        user["alias"] = JsonValue(find.Text(1));
    }
    find.Reset();
    JsonArray services;
    sql::Statement& bindings = db.Prepare(
        "SELECT type, binding_id, token_digest, is_primary FROM user_bindings WHERE user_id = ? ORDER BY type");
    bindings.Bind(1, userId);
    while (bindings.Step()) {
        JsonObject service;
        service["type"] = JsonValue(bindings.Text(0));
        service["id"] = JsonValue(bindings.Text(1));
        if (bindings.Text(0) == shownType && SecretsEqual(bindings.Text(2), SecretDigest(shownToken))) {
            service["token"] = JsonValue(std::string(shownToken));
        }
        if (bindings.Int(3) != 0) {
            service["primary"] = JsonValue(true);
        }
        services.emplace_back(std::move(service));
    }
    bindings.Reset();
    user["services"] = JsonValue(std::move(services));
    return user;
}

std::optional<std::string> Text(const JsonValue& value, std::size_t maxBytes) {
    auto text = value.AsString();
    if (!text || text->size() > maxBytes) {
        return std::nullopt;
    }
    return text;
}

Reply Create(PlatformCall& call) {
    const JsonValue& login = call.Msg()["login"];
    const auto type = login["type"].AsString();
    if (!type) {
        return Reply::Fail(PlatformError::CreateAccountFailed, "The account's kind is missing");
    }
    // Only a device binding can be made here: a token of an outside account could not be checked with its issuer.
    if (*type != GUID) {
        return Reply::Fail(PlatformError::CreateAccountFailed, "Accounts are made only for devices");
    }
    sql::Connection& db = call.Db();
    const std::int64_t userId = sql::NextId(db, "users");
    const std::string bindingId = NewNonce();
    const std::string token = NewNonce();
    db.Prepare("INSERT INTO users (id, name, alias, created_at) VALUES (?, ?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, "")
        .Bind(3, "")
        .Bind(4, call.Now())
        .Run();
    db.Prepare("INSERT INTO user_bindings (user_id, type, binding_id, token_digest, is_primary) VALUES (?, ?, ?, ?, 1)")
        .Bind(1, userId)
        .Bind(2, *type)
        .Bind(3, bindingId)
        .Bind(4, SecretDigest(token))
        .Run();
    JsonObject reply;
    reply["user"] = JsonValue(OwnUserObject(db, userId, *type, token));
    return Reply::Ok(std::move(reply));
}

/// The error of a refused token, by the kind of account, so that a client knows to ask the account's issuer again.
PlatformError RefusedToken(std::string_view type) {
    if (type == "facebook") {
        return PlatformError::InvalidFacebookToken;
    }
    if (type == "google") {
        return PlatformError::InvalidGoogleToken;
    }
    return PlatformError::LoginFailed;
}

/// The user of the machine's social network whose live token this is. The network's folder vouches for it: a token
/// that it never gave out, or that was revoked there, is nobody's.
std::optional<std::string> SocialUser(const PlatformCall& call, std::string_view token) {
    return SocialTokens::UserOf(call.Settings().socialNetworkFolder, token);
}

/// The account that a social user is bound to, with the binding's token brought up to the one just shown.
std::optional<std::int64_t> SocialAccount(sql::Connection& db, const std::string& socialUser, std::string_view token) {
    sql::Statement& find = db.Prepare("SELECT user_id FROM user_bindings WHERE type = ? AND binding_id = ?");
    find.Bind(1, SOCIAL).Bind(2, socialUser);
    std::optional<std::int64_t> userId;
    if (find.Step()) {
        userId = find.Int(0);
    }
    find.Reset();
    if (userId) {
        db.Prepare("UPDATE user_bindings SET token_digest = ? WHERE type = ? AND binding_id = ?")
            .Bind(1, SecretDigest(token))
            .Bind(2, SOCIAL)
            .Bind(3, socialUser)
            .Run();
    }
    return userId;
}

Reply Login(PlatformCall& call) {
    const JsonValue& login = call.Msg()["login"];
    const auto type = Text(login["type"], 64);
    const auto token = Text(login["token"], 512);
    if (!type || !token || token->empty()) {
        return Reply::Fail(PlatformError::LoginFailed, "The log-in needs a kind and a token");
    }
    sql::Connection& db = call.Db();
    std::optional<std::int64_t> userId;
    if (*type == SOCIAL) {
        const auto socialUser = SocialUser(call, *token);
        if (!socialUser) {
            return Reply::Fail(PlatformError::InvalidFacebookToken, "The social network does not know the token");
        }
        userId = SocialAccount(db, *socialUser, *token);
    } else {
        sql::Statement& find = db.Prepare("SELECT user_id FROM user_bindings WHERE type = ? AND token_digest = ?");
        find.Bind(1, *type).Bind(2, SecretDigest(*token));
        if (find.Step()) {
            userId = find.Int(0);
        }
        find.Reset();
    }
    // A token that the server never gave out is refused, and never becomes an account.
    if (!userId) {
        return Reply::Fail(RefusedToken(*type), "The token is not known");
    }
    sql::Statement& banned = db.Prepare("SELECT 1 FROM banned_users WHERE user_id = ?");
    const bool isBanned = banned.Bind(1, *userId).Step();
    banned.Reset();
    if (isBanned) {
        return Reply::Fail(PlatformError::UserBanned, "The account is banned");
    }
    const std::string session = CreateSession(db, *userId, call.Settings().sessionLifetime);
    JsonObject result;
    result["user"] = JsonValue(OwnUserObject(db, *userId, *type, *token));
    result["session_id"] = JsonValue(session);
    JsonObject reply;
    reply["login"] = JsonValue(std::move(result));
    return Reply::Ok(std::move(reply));
}

Reply Friends(PlatformCall& /*call*/) {
    // Players have no friendships on this server: the list is always there, and empty.
    JsonObject reply;
    reply["friends"] = JsonValue(JsonArray());
    return Reply::Ok(std::move(reply));
}

Reply Alias(PlatformCall& call) {
    const auto asked = Text(call.Msg()["alias"], 256);
    const auto alias = asked ? CheckedAlias(*asked) : std::nullopt;
    if (!alias) {
        return Reply::Fail(PlatformError::Unknown, "The alias is not allowed");
    }
    call.Db().Prepare("UPDATE users SET alias = ? WHERE id = ?").Bind(1, *alias).Bind(2, *call.UserId()).Run();
    JsonObject reply;
    reply["alias"] = JsonValue(*alias);
    return Reply::Ok(std::move(reply));
}

/// Binds the machine's social network to the caller's account. Other outside accounts are refused: their tokens could
/// only be checked with their issuers, which this server does not ask, and binding another device's token would hand
/// that device the account.
Reply Upgrade(PlatformCall& call) {
    const JsonValue& login = call.Msg()["login"];
    const auto type = Text(login["type"], 64);
    const auto token = Text(login["token"], 512);
    if (!type || *type != SOCIAL || !token || token->empty()) {
        return Reply::Fail(PlatformError::UpgradeAccountFailed, "Accounts are bound only to the device that made them");
    }
    const auto socialUser = SocialUser(call, *token);
    if (!socialUser) {
        return Reply::Fail(PlatformError::InvalidFacebookToken, "The social network does not know the token");
    }
    sql::Connection& db = call.Db();
    const std::int64_t userId = *call.UserId();
    if (const auto bound = SocialAccount(db, *socialUser, *token); bound && *bound != userId) {
        return Reply::Fail(PlatformError::UpgradeAccountFailed, "The social user is bound to another account");
    } else if (!bound) {
        // One social user to an account: a new one takes the place of the old.
        db.Prepare("DELETE FROM user_bindings WHERE user_id = ? AND type = ?").Bind(1, userId).Bind(2, SOCIAL).Run();
        db.Prepare("INSERT INTO user_bindings (user_id, type, binding_id, token_digest, is_primary) "
                   "VALUES (?, ?, ?, ?, 0)")
            .Bind(1, userId)
            .Bind(2, SOCIAL)
            .Bind(3, *socialUser)
            .Bind(4, SecretDigest(*token))
            .Run();
    }
    JsonObject result;
    result["user"] = JsonValue(OwnUserObject(db, userId, *type, *token));
    result["session_id"] = JsonValue(CreateSession(db, userId, call.Settings().sessionLifetime));
    JsonObject reply;
    reply["login"] = JsonValue(std::move(result));
    return Reply::Ok(std::move(reply));
}

Reply Attach(PlatformCall& /*call*/) {
    return Reply::Fail(PlatformError::BindFailed, "Accounts are bound only to the device that made them");
}

} // namespace

std::optional<std::string> CheckedAlias(std::string_view asked) {
    const std::u32string characters = ToUtf32(Culture::Invariant().ToUpper(Trim(asked)));
    if (characters.empty() || characters.size() > MAX_ALIAS_CHARACTERS) {
        return std::nullopt;
    }
    char32_t previous = 0;
    for (const char32_t c : characters) {
        const bool allowed =
            IsLetterOrDigit(c) || c == U'!' || c == U'\'' || c == U'-' || c == U'_' || (c == U' ' && previous != U' ');
        if (!allowed) {
            return std::nullopt;
        }
        previous = c;
    }
    return ToUtf8(characters);
}

void AddAccountRoutes(RouteTable& routes) {
    routes.AddPlatform("/user/login/create", SessionUse::Ignored, Create);
    routes.AddPlatform("/user/login/login", SessionUse::Optional, Login);
    routes.AddPlatform("/user/login/upgrade", SessionUse::Required, Upgrade);
    routes.AddPlatform("/user/login/attach", SessionUse::Required, Attach);
    routes.AddPlatform("/user/login/friendslist", SessionUse::Required, Friends, Access::ReadsOnly);
    routes.AddPlatform("/user/alias", SessionUse::Required, Alias);
}

} // namespace vusk::server
