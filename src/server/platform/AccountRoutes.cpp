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

/// The columns that an account's rows begin with, one row for each of its bindings (or one with nulls when it has
/// none): the user's name and alias (null when the user has no row), each binding's type, id, token digest and
/// primary mark, by the binding's type, and whether the user has a row. `account` is a FROM clause that names the
/// account's id `a.id`; `select` goes ahead of these columns.
std::string OwnUserRows(std::string_view select, std::string_view account) {
    return "SELECT " + std::string(select) +
           "u.name, u.alias, b.type, b.binding_id, b.token_digest, b.is_primary, "
           "CASE WHEN u.id IS NULL THEN 0 ELSE 1 END " +
           std::string(account) +
           " LEFT JOIN users u ON u.id = a.id LEFT JOIN user_bindings b ON b.user_id = a.id ORDER BY b.type";
}

/// The caller's own account as the client reads it, from its rows (OwnUserRows) with their columns from `first` on,
/// the first row current. A binding carries its token only when the caller has just shown it: the store keeps
/// digests alone. Nobody else's record is ever written with its bindings.
JsonObject ReadOwnUser(sql::Statement& rows, int first, std::int64_t userId, std::string_view shownType,
                       std::string_view shownToken) {
    JsonObject user;
    if (rows.Int(first + 6) != 0) {
        user["id"] = JsonValue(userId);
        user["name"] = JsonValue(rows.Text(first));
        user["alias"] = JsonValue(rows.Text(first + 1));
    }
    JsonArray services;
    const std::string shownDigest = SecretDigest(shownToken);
    do {
        if (rows.IsNull(first + 2)) {
            continue;
        }
        JsonObject service;
        service["type"] = JsonValue(rows.Text(first + 2));
        service["id"] = JsonValue(rows.Text(first + 3));
        if (rows.Text(first + 2) == shownType && SecretsEqual(rows.Text(first + 4), shownDigest)) {
            service["token"] = JsonValue(std::string(shownToken));
        }
        if (rows.Int(first + 5) != 0) {
            service["primary"] = JsonValue(true);
        }
        services.emplace_back(std::move(service));
    } while (rows.Step());
    rows.Reset();
    user["services"] = JsonValue(std::move(services));
    return user;
}

/// The same for an account known by its id, read in one statement.
JsonObject OwnUserObject(sql::Connection& db, std::int64_t userId, std::string_view shownType,
                         std::string_view shownToken) {
    sql::Statement& rows = db.Prepare(OwnUserRows("", "FROM (SELECT CAST(? AS BIGINT) AS id) a"));
    rows.Bind(1, userId);
    if (!rows.Step()) {
        rows.Reset();
        return JsonObject{{"services", JsonValue(JsonArray())}};
    }
    return ReadOwnUser(rows, 0, userId, shownType, shownToken);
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
    bool isBanned = false;
    std::optional<JsonObject> user;
    if (*type == SOCIAL) {
        const auto socialUser = SocialUser(call, *token);
        if (!socialUser) {
            return Reply::Fail(PlatformError::InvalidFacebookToken, "The social network does not know the token");
        }
        userId = SocialAccount(db, *socialUser, *token);
        if (userId) {
            sql::Statement& banned = db.Prepare("SELECT 1 FROM banned_users WHERE user_id = ?");
            isBanned = banned.Bind(1, *userId).Step();
            banned.Reset();
        }
    } else {
        // The account of the token, whether it is banned, and what the reply shows of it, in one statement.
        sql::Statement& find = db.Prepare(OwnUserRows(
            "a.id, CASE WHEN EXISTS (SELECT 1 FROM banned_users x WHERE x.user_id = a.id) THEN 1 ELSE 0 END, ",
            "FROM (SELECT user_id AS id FROM user_bindings WHERE type = ? AND token_digest = ?) a"));
        find.Bind(1, *type).Bind(2, SecretDigest(*token));
        if (find.Step()) {
            userId = find.Int(0);
            isBanned = find.Int(1) != 0;
            user = ReadOwnUser(find, 2, *userId, *type, *token);
        }
        find.Reset();
    }
    // A token that the server never gave out is refused, and never becomes an account.
    if (!userId) {
        return Reply::Fail(RefusedToken(*type), "The token is not known");
    }
    if (isBanned) {
        return Reply::Fail(PlatformError::UserBanned, "The account is banned");
    }
    if (!user) {
        user = OwnUserObject(db, *userId, *type, *token);
    }
    // Nothing in the reply waits for the session's row, so it goes to the store with the commit.
    JsonObject result;
    result["session_id"] = JsonValue(CreateSession(db, *userId, call.Settings().sessionLifetime));
    result["user"] = JsonValue(std::move(*user));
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
