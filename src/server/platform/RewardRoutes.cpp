/*
 * Hands out rewards and lets players claim them, with the rewards table as the only state between
 * the two steps. The admin command create-reward inserts a row holding the owner, the items as
 * JSON text and a fresh guid, and answers with that guid. The player then sends the guid to
 * /reward/award, which stamps claimed_at and answers with the stored items.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/Bytes.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "server/Clock.h"
#include "server/platform/Inbox.h"

#include <array>

namespace vusk::server {
namespace {

// A guid made here is 16 bytes as hex, so 32 characters; longer texts than this limit are refused
// before the store is asked.
constexpr std::size_t MAX_GUID_BYTES = 64;
constexpr std::size_t MAX_DATA_BYTES = 4096;

constexpr const char* CREATE_HELP =
    "create-reward USER TYPE AMOUNT [DATA]: gives one player a reward of one item, to claim with its guid; DATA is the "
    "item's text";

// Nothing compares the guid with those already in the table: uniqueness rests on 128 random bits.
std::string NewRewardGuid() {
    std::array<std::uint8_t, 16> bytes;
    StrongRandomBytes(bytes);
    return ToHex(bytes);
}

/// A claim: the reward must be the caller's own and not claimed yet. It is marked claimed in the same step that
/// finds it, so that two claims sent together never both get it.
Reply Award(PlatformCall& call) {
    const auto guid = call.Msg()["guid"].AsString();
    if (!guid || guid->empty() || guid->size() > MAX_GUID_BYTES) {
        return Reply::Fail(PlatformError::RewardNotValid, "A claim names the reward by its guid.");
    }
    sql::Connection& db = call.Db();
    // Run gives the number of rows changed, so zero means an unknown guid, another player's reward
    // or one claimed before. The query below tells these apart.
    const std::int64_t claimed = db.Prepare("UPDATE rewards SET claimed_at = ? WHERE guid = ? AND user_id = ? AND "
                                            "claimed_at IS NULL")
                                     .Bind(1, call.Now())
                                     .Bind(2, *guid)
                                     .Bind(3, *call.UserId())
                                     .Run();
    // The same guid and owner, but without the claimed_at condition, so a reward that was claimed
    // earlier is still found.
    sql::Statement& find = db.Prepare("SELECT items FROM rewards WHERE guid = ? AND user_id = ?");
    find.Bind(1, *guid).Bind(2, *call.UserId());
    const std::optional<std::string> items = find.Step() ? std::optional(find.Text(0)) : std::nullopt;
    find.Reset();
    // Another player's reward is answered as one that does not exist: its guid tells nobody else anything.
    if (!items) {
        return Reply::Fail(PlatformError::RewardNotValid, "There is no such reward.");
    }
    // This has to follow the check on items, because claimed is zero for a reward that does not
    // exist as well.
    if (claimed == 0) {
        return Reply::Fail(PlatformError::RewardAlreadyClaimed, "The reward was claimed before.");
    }
    JsonObject reply;
    reply["guid"] = JsonValue(*guid);
    // The column holds serialised text; parsing it puts a JSON list into the reply rather than a
    // quoted string.
    reply["items"] = JSON::Deserialise(*items);
    return Reply::Ok(std::move(reply));
}

} // namespace

void AddRewardRoutes(RouteTable& routes) {
    routes.AddPlatform("/reward/award", SessionUse::Required, Award);
    // A player who could make rewards could pay itself, or anyone: only the server's tester command makes them.
    routes.AddPlatform("/reward/create", SessionUse::Required, [](PlatformCall&) {
        return Reply::Fail(PlatformError::RewardNotValid, "Only the server gives out rewards.");
    });

    routes.AddAdmin("create-reward", CREATE_HELP, [](AdminCall& call) {
        const std::vector<std::string>& args = call.Args();
        // The command's own name is not counted: args[0] is already the player.
        if (args.size() < 3 || args.size() > 4) {
            return Reply::Fail(PlatformError::Unknown, "Name the player, the item's type and its amount.");
        }
        const std::optional<std::int64_t> user = ParseInt64(args[0]);
        if (!user || !UserExists(call.Db(), *user)) {
            return Reply::Fail(PlatformError::Unknown, "There is no such player.");
        }
        const std::optional<std::int64_t> type = ParseInt64(args[1]);
        const std::optional<std::int64_t> amount = ParseInt64(args[2]);
        if (!type || !amount) {
            return Reply::Fail(PlatformError::Unknown, "The type and the amount are whole numbers.");
        }
        if (args.size() == 4 && args[3].size() > MAX_DATA_BYTES) {
            return Reply::Fail(PlatformError::Unknown, "The item's text is too long.");
        }
        JsonObject item;
        item["type"] = JsonValue(*type);
        item["amount"] = JsonValue(*amount);
        item["data"] = args.size() == 4 ? JsonValue(args[3]) : JsonValue();
        // The items are a list even though the command makes just one: type 5 and amount 100 are
        // stored as one object inside an array, and a claim returns that array as it stands.
        JsonArray items;
        items.emplace_back(std::move(item));
        const std::string guid = NewRewardGuid();
        call.Db()
            .Prepare("INSERT INTO rewards (guid, user_id, items, created_at) VALUES (?, ?, ?, ?)")
            .Bind(1, guid)
            .Bind(2, *user)
            .Bind(3, JSON::Serialise(JsonValue(std::move(items))))
            .Bind(4, ServerSeconds(call.Db()))
            .Run();
        JsonObject reply;
        reply["guid"] = JsonValue(guid);
        return Reply::Ok(std::move(reply));
    });
}

} // namespace vusk::server
