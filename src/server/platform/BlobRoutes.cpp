/*
 * Keeps the list of each player's blobs: the handlers create, list and delete rows of the blobs
 * table, and no blob content passes through them. They dereference the user id without a check, so
 * their routes must stay registered with SessionUse::Required. Type and Ids vet the message's
 * fields before a handler touches the database.
 */
#include "server/platform/PlatformRoutes.h"

#include "server/Server.h"
#include "server/sql/Schema.h"

#include <limits>
#include <set>

namespace vusk::server {
namespace {

constexpr std::size_t MAX_TYPE_BYTES = 64;
constexpr std::size_t MAX_IDENTITY_BYTES = 256;

/// Blob ids are 32-bit on the client.
std::optional<std::set<std::int64_t>> Ids(const JsonValue& msg, std::string_view key, bool& malformed) {
    // An absent key gives no value, which Delete takes as "no restriction", while a present but
    // empty list gives an empty set. The flag is set here but not cleared, so one flag can collect
    // the outcome of several calls.
    const JsonValue* found = msg.Find(key);
    if (!found) {
        return std::nullopt;
    }
    std::set<std::int64_t> ids;
    const JsonArray* list = found->AsArray();
    if (!list) {
        malformed = true;
        return ids;
    }
    for (const JsonValue& id : *list) {
        const auto number = id.AsInt64();
        if (!number) {
            malformed = true;
            return ids;
        }
        ids.insert(*number);
    }
    return ids;
}

// A type that is not text and one over 64 bytes both come back as no value. An empty text passes:
// GetNew refuses it, while Get and Delete take it to mean every type.
std::optional<std::string> Type(const JsonValue& msg) {
    auto type = msg["type"].AsString();
    return type && type->size() <= MAX_TYPE_BYTES ? type : std::nullopt;
}

Reply GetNew(PlatformCall& call) {
    const auto type = Type(call.Msg());
    const auto identity = call.Msg()["aws_identity"].AsString();
    if (!type || type->empty() || !identity || identity->size() > MAX_IDENTITY_BYTES) {
        return Reply::Fail(PlatformError::Unknown, "A blob needs a type and an identity");
    }
    sql::Connection& db = call.Db();
    const std::int64_t id = sql::NextId(db, "blobs");
    // Checked before the insert, so a refused id leaves no row behind. The last id that passes is
    // 2147483647.
    if (id > std::numeric_limits<std::int32_t>::max()) {
        return Reply::Fail(PlatformError::InternalError, "No blob ids are left");
    }
    // The path is the server's own, made of numbers: nothing a client sends becomes part of it.
    const std::string path = "blobs/" + std::to_string(*call.UserId()) + "/" + std::to_string(id);
    db.Prepare("INSERT INTO blobs (id, user_id, type, path, aws_identity) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, id)
        .Bind(2, *call.UserId())
        .Bind(3, *type)
        .Bind(4, path)
        .Bind(5, *identity)
        .Run();
    JsonObject reply;
    reply["path"] = JsonValue(path);
    reply["id"] = JsonValue(id);
    return Reply::Ok(std::move(reply));
}

Reply Get(PlatformCall& call) {
    const JsonValue* typeValue = call.Msg().Find("type");
    const auto type = Type(call.Msg());
    // Type gives no value both for an absent type and for a bad one, so the raw field tells them
    // apart: absent lists every type, bad is an error.
    if (typeValue && !type) {
        return Reply::Fail(PlatformError::Unknown, "The type must be a short text");
    }
    sql::Statement& find =
        call.Db().Prepare("SELECT id, path FROM blobs WHERE user_id = ? AND (? = '' OR type = ?) ORDER BY id");
    // Bound twice: when it is empty the first half of the OR holds for every row, otherwise the
    // second half picks the rows of that type.
    const std::string wanted = type.value_or("");
    find.Bind(1, *call.UserId()).Bind(2, wanted).Bind(3, wanted);
    JsonArray blobs;
    while (find.Step()) {
        JsonObject blob;
        // Result columns count from 0, although bound parameters count from 1.
        blob["path"] = JsonValue(find.Text(1));
        blob["id"] = JsonValue(find.Int(0));
        blobs.emplace_back(std::move(blob));
    }
    find.Reset();
    JsonObject reply;
    reply["blobs"] = JsonValue(std::move(blobs));
    return Reply::Ok(std::move(reply));
}

// The type must be present, though it may be empty. With neither list, every blob of the type
// goes. With blobs 1, 2 and 3, ids [1, 2] and excluded_ids [2], only 1 is deleted; an empty ids
// list deletes nothing.
Reply Delete(PlatformCall& call) {
    const auto type = Type(call.Msg());
    bool malformed = false;
    const auto ids = Ids(call.Msg(), "ids", malformed);
    const auto excluded = Ids(call.Msg(), "excluded_ids", malformed);
    if (!type || malformed) {
        return Reply::Fail(PlatformError::Unknown, "A deletion needs a type and lists of ids");
    }
    sql::Connection& db = call.Db();
    // Only the caller's own blobs are ever looked at.
    sql::Statement& find = db.Prepare("SELECT id FROM blobs WHERE user_id = ? AND (? = '' OR type = ?) ORDER BY id");
    find.Bind(1, *call.UserId()).Bind(2, *type).Bind(3, *type);
    // The ids are gathered first and deleted after the query is reset, so no row disappears from
    // under a running SELECT.
    std::vector<std::int64_t> doomed;
    while (find.Step()) {
        const std::int64_t id = find.Int(0);
        if ((!ids || ids->contains(id)) && (!excluded || !excluded->contains(id))) {
            doomed.push_back(id);
        }
    }
    find.Reset();
    sql::Statement& erase = db.Prepare("DELETE FROM blobs WHERE id = ? AND user_id = ?");
    for (const std::int64_t id : doomed) {
        erase.Bind(1, id).Bind(2, *call.UserId()).Run();
    }
    return Reply::Ok();
}

} // namespace

void AddBlobRoutes(RouteTable& routes) {
    routes.AddPlatform("/blob/get_new", SessionUse::Required, GetNew);
    routes.AddPlatform("/blob/get", SessionUse::Required, Get, Access::ReadsOnly);
    routes.AddPlatform("/blob/delete", SessionUse::Required, Delete);
}

} // namespace vusk::server
