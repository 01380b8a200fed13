/*
 * Keeps two states for each player, one row apiece: a private one guarded by a version, and a
 * public one that the latest update overwrites. A client loads the private state with its version
 * and names that version when it writes. The write is either stored under the next version or
 * answered with the server's copy as a conflict, after which the client writes again with the
 * version from that copy. Public states are looked up by a list of player ids.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/Json.h"
#include "server/Server.h"

namespace vusk::server {
namespace {

constexpr std::size_t MAX_PUBLIC_STATE_BYTES = 1024;
// The refusal in GetPublic spells this number out, so the two change together.
constexpr std::size_t MAX_USERS_ASKED = 200;

// The version is a decimal number kept as text; WritePrivate treats a player without a row as
// having the empty version.
struct StoredState {
    std::string version;
    JsonValue data;
};

// Gives nothing for a player who has never saved. Both columns are copied out before Reset ends
// the run.
std::optional<StoredState> FindPrivateState(sql::Connection& db, std::int64_t userId) {
    sql::Statement& find = db.Prepare("SELECT version, data FROM private_user_states WHERE user_id = ?");
    find.Bind(1, userId);
    std::optional<StoredState> stored;
    if (find.Step()) {
        stored = StoredState{find.Text(0), JSON::Deserialise(find.Text(1))};
    }
    find.Reset();
    return stored;
}

// A player without a saved state gets an empty state object, with neither version nor data, and no
// error.
Reply LoadPrivate(PlatformCall& call) {
    JsonObject state;
    if (auto stored = FindPrivateState(call.Db(), *call.UserId())) {
        state["version"] = JsonValue(std::move(stored->version));
        state["data"] = std::move(stored->data);
    }
    JsonObject reply;
    reply["state"] = JsonValue(std::move(state));
    return Reply::Ok(std::move(reply));
}

/// An update and a resolve alike: the data is taken as the successor of the revision that the client names, and
/// only of the one the server holds. Any other revision is answered with the server's copy, which the client then
/// resolves.
Reply WritePrivate(PlatformCall& call) {
    const JsonValue& state = call.Msg()["state"];
    const auto version = state["version"].AsString();
    const JsonValue* data = state.Find("data");
    // An empty version passes, because a player's first write has to name it; a version that is
    // not text does not.
    if (!version || !data || !data->AsObject()) {
        return Reply::Fail(PlatformError::Unknown, "The state needs a version and its data");
    }
    sql::Connection& db = call.Db();
    const std::optional<StoredState> stored = FindPrivateState(db, *call.UserId());
    const std::string current = stored ? stored->version : std::string();
    JsonObject reply;
    // With "5" stored, a write naming "4" changes nothing and gets version "5" and its data back;
    // sent again naming "5", it is stored as "6".
    if (*version != current) {
        JsonObject conflict;
        conflict["version"] = JsonValue(current);
        conflict["data"] = stored ? stored->data : JsonValue(JsonObject());
        reply["conflict"] = JsonValue(std::move(conflict));
        // A conflict is a successful reply, so the client tells the outcomes apart by the key:
        // conflict or state.
        return Reply::Ok(std::move(reply));
    }
    // The first write counts from 0 and is stored as "1". The stored text must be a number, since
    // std::stoll throws on anything else.
    const std::string next = std::to_string(std::stoll(current.empty() ? "0" : current) + 1);
    // The reply does not wait for the write, so it goes to the store with the commit.
    db.SendWithNext(db.Prepare("INSERT INTO private_user_states (user_id, version, data) VALUES (?, ?, ?) "
                               "ON CONFLICT (user_id) DO UPDATE SET version = excluded.version, data = excluded.data")
                        .Bind(1, *call.UserId())
                        .Bind(2, next)
                        .Bind(3, JSON::Serialise(*data, false, true)));
    // Only the new version goes back, as the client already has the data it sent.
    JsonObject written;
    written["version"] = JsonValue(next);
    reply["state"] = JsonValue(std::move(written));
    return Reply::Ok(std::move(reply));
}

Reply UpdatePublic(PlatformCall& call) {
    const auto state = call.Msg()["state"].AsString();
    const JsonValue* faction = call.Msg().Find("fac");
    if (!state || state->size() > MAX_PUBLIC_STATE_BYTES) {
        return Reply::Fail(PlatformError::Unknown, "The state must be a short text");
    }
    const auto factionNumber = faction ? faction->AsInt() : std::nullopt;
    // Leaving the faction out is allowed, but one that is sent must be a whole number from 1 to 3.
    if (faction && (!factionNumber || *factionNumber < 1 || *factionNumber > 3)) {
        return Reply::Fail(PlatformError::Unknown, "The faction is not one of the three");
    }
    // Both columns are overwritten, so an update without a faction clears the one stored before.
    sql::Statement& write =
        call.Db().Prepare("INSERT INTO public_user_states (user_id, state, faction) VALUES (?, ?, ?) "
                          "ON CONFLICT (user_id) DO UPDATE SET state = excluded.state, faction = excluded.faction");
    write.Bind(1, *call.UserId()).Bind(2, *state);
    if (factionNumber) {
        write.Bind(3, *factionNumber);
    } else {
        write.BindNull(3);
    }
    write.Run();
    return Reply::Ok();
}

/// Anyone may read these: a player publishes them for others.
Reply GetPublic(PlatformCall& call) {
    const JsonArray* users = call.Msg()["users"].AsArray();
    if (!users || users->size() > MAX_USERS_ASKED) {
        return Reply::Fail(PlatformError::Unknown, "The users must be a list of at most 200 ids");
    }
    JsonArray states;
    sql::Statement& find = call.Db().Prepare("SELECT state FROM public_user_states WHERE user_id = ?");
    for (const JsonValue& user : *users) {
        const auto id = user.AsInt64();
        // Entries that give no id, and ids without a row, are left out, so the answer can be
        // shorter than the list. Each state carries its id for that reason.
        if (!id) {
            continue;
        }
        find.Bind(1, *id);
        if (find.Step()) {
            JsonObject state;
            state["id"] = JsonValue(*id);
            state["state"] = JsonValue(find.Text(0));
            states.emplace_back(std::move(state));
        }
        // Step is called once and not run to the end, so the read has to be ended here before the
        // next id is bound.
        find.Reset();
    }
    JsonObject reply;
    reply["states"] = JsonValue(std::move(states));
    return Reply::Ok(std::move(reply));
}

} // namespace

// The handlers that dereference call.UserId() unchecked depend on SessionUse::Required; GetPublic
// never uses it and can ignore the session.
void AddUserStateRoutes(RouteTable& routes) {
    routes.AddPlatform("/user/state/load", SessionUse::Required, LoadPrivate, Access::ReadsOnly);
    routes.AddPlatform("/user/state/update", SessionUse::Required, WritePrivate);
    routes.AddPlatform("/user/state/resolve", SessionUse::Required, WritePrivate);
    routes.AddPlatform("/public/user/state/update", SessionUse::Required, UpdatePublic);
    routes.AddPlatform("/public/user/state/get", SessionUse::Ignored, GetPublic);
}

} // namespace vusk::server
