#include "base/Json.h"
#include "server/Server.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"
#include "server/platform/Inbox.h"
#include "server/sql/Schema.h"

namespace vusk::server {
namespace game {
namespace {

/// The rows of a leaderboard that "/event" lists, from the top.
constexpr int BOARD_ROWS = 50;
constexpr std::size_t MAX_EVENT_IDS = 64;
constexpr std::int64_t MAX_PVE_SCORE = INT32_MAX;
constexpr std::int64_t MAX_STAT = INT32_MAX;
/// The message that tells a defender who raided them, and how far they came.
constexpr std::int32_t RAIDED_MESSAGE = 100;

/// A leaderboard row as the game reads it. The player's own dungeon record, when uploaded, gives "u".
JsonObject Row(sql::Statement& row, std::int64_t rank) {
    JsonObject entry;
    entry["id"] = JsonValue(row.Int(0));
    entry["score"] = JsonValue(row.Int(1));
    entry["faction"] = JsonValue(row.Int(2));
    entry["raided_count"] = JsonValue(row.Int(3));
    entry["alias"] = JsonValue(row.IsNull(4) ? std::string() : row.Text(4));
    entry["bot_type"] = JsonValue("NoType");
    entry["rank"] = JsonValue(rank);
    entry["partition"] = JsonValue(0);
    if (!row.IsNull(5)) {
        JsonObject user;
        user["sub"] = JsonValue(row.Int(5) != 0);
        user["level"] = JsonValue(row.Int(6));
        user["fac"] = JsonValue(row.Int(2));
        entry["u"] = JsonValue(std::move(user));
    }
    return entry;
}

constexpr const char* ROW_COLUMNS = "SELECT s.user_id, s.score, s.faction, s.raided_count, p.alias, p.subscriber, "
                                    "p.level FROM game_scores s LEFT JOIN game_players p ON p.user_id = s.user_id ";

/// The player's own row in the event, or nothing when they have no score there.
std::optional<JsonObject> OwnRow(sql::Connection& db, std::int64_t eventId, std::int64_t userId) {
    sql::Statement& find = db.Prepare(std::string(ROW_COLUMNS) + "WHERE s.event_id = ? AND s.user_id = ?");
    find.Bind(1, eventId).Bind(2, userId);
    if (!find.Step()) {
        find.Reset();
        return std::nullopt;
    }
    const std::int64_t score = find.Int(1);
    sql::Statement& above = db.Prepare("SELECT COUNT(*) FROM game_scores WHERE event_id = ? AND score > ?");
    above.Bind(1, eventId).Bind(2, score);
    const std::int64_t rank = (above.Step() ? above.Int(0) : 0) + 1;
    above.Reset();
    JsonObject row = Row(find, rank);
    find.Reset();
    return row;
}

JsonObject EventObject(sql::Connection& db, std::int64_t eventId, std::int64_t userId) {
    JsonArray rows;
    sql::Statement& board = db.Prepare(std::string(ROW_COLUMNS) +
                                       "WHERE s.event_id = ? ORDER BY s.score DESC, s.updated_at, s.user_id LIMIT ?");
    board.Bind(1, eventId).Bind(2, BOARD_ROWS);
    while (board.Step()) {
        rows.emplace_back(Row(board, static_cast<std::int64_t>(rows.size()) + 1));
    }
    board.Reset();
    JsonObject event;
    event["id"] = JsonValue(eventId);
    event["lb"] = JsonValue(std::move(rows));
    if (std::optional<JsonObject> own = OwnRow(db, eventId, userId)) {
        event["us"] = JsonValue(std::move(*own));
    }
    return event;
}

/// Adds to the player's score in the event, under the faction that they hold now.
void AddScore(sql::Connection& db, std::int64_t eventId, std::int64_t userId, std::int64_t score, std::int64_t now) {
    db.Prepare("INSERT INTO game_scores (event_id, user_id, score, faction, updated_at) VALUES (?, ?, ?, ?, ?) "
               "ON CONFLICT (event_id, user_id) DO UPDATE SET score = game_scores.score + excluded.score, "
               "faction = excluded.faction, updated_at = excluded.updated_at")
        .Bind(1, eventId)
        .Bind(2, userId)
        .Bind(3, score)
        .Bind(4, FactionOf(db, userId))
        .Bind(5, now)
        .Run();
}

/// Offers the opponents to the player for the event. The offers of an earlier matchmaking that were never reported
/// lapse; those reported keep their replies, for the retries of those reports.
void Offer(sql::Connection& db, std::int64_t userId, std::int64_t eventId, const std::vector<std::int64_t>& defenders,
           std::int64_t now) {
    db.Prepare("DELETE FROM game_offers WHERE user_id = ? AND event_id = ? AND reply IS NULL")
        .Bind(1, userId)
        .Bind(2, eventId)
        .Run();
    for (const std::int64_t defender : defenders) {
        db.Prepare("INSERT INTO game_offers (id, user_id, event_id, defender_id, offered_at) VALUES (?, ?, ?, ?, ?)")
            .Bind(1, sql::NextId(db, "game_offers"))
            .Bind(2, userId)
            .Bind(3, eventId)
            .Bind(4, defender)
            .Bind(5, now)
            .Run();
    }
}

Reply Events(PlatformCall& call) {
    std::vector<std::int64_t> ids;
    if (const JsonValue* many = call.Msg().Find("event_ids")) {
        const JsonArray* list = many->AsArray();
        if (!list || list->size() > MAX_EVENT_IDS) {
            return BadArgument("event_ids");
        }
        for (const JsonValue& id : *list) {
            const auto number = Whole(id, -1, INT64_MAX);
            if (!number) {
                return BadArgument("event_ids");
            }
            ids.push_back(*number);
        }
    } else if (const auto one = Argument(call, "event_id", -1, INT64_MAX)) {
        ids.push_back(*one);
    } else {
        return BadArgument("event_id");
    }
    JsonArray events;
    for (const std::int64_t id : ids) {
        // -1 asks for the tournament that runs now; none runs yet.
        // TODO(server/game): answer -1 with the running tournament once the server holds tournaments.
        if (id >= 0) {
            events.emplace_back(EventObject(call.Db(), id, *call.UserId()));
        }
    }
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(events));
    return Reply::Ok(std::move(reply));
}

/// The arguments that matchmaking and the introductory bots' energy call share.
struct EnergyArguments {
    std::int64_t eventId = 0;
    std::int64_t cooldown = 0;
};

std::optional<EnergyArguments> ReadEnergyArguments(const PlatformCall& call, std::string& wrong) {
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto cooldown = Argument(call, "cooldown", 0, MAX_COOLDOWN_SECONDS);
    if (!eventId || !cooldown) {
        wrong = !eventId ? "event_id" : "cooldown";
        return std::nullopt;
    }
    return EnergyArguments{*eventId, *cooldown};
}

JsonObject MatchReply(PlatformCall& call, const EnergyArguments& arguments, JsonArray matches) {
    JsonObject event;
    event["id"] = JsonValue(arguments.eventId);
    event["m"] = JsonValue(std::move(matches));
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(event));
    reply["energy"] = JsonValue(EnergyObject(call.Db(), *call.UserId(), call.Now(), arguments.cooldown));
    return reply;
}

Reply Matchmake(PlatformCall& call) {
    std::string wrong;
    const std::optional<EnergyArguments> arguments = ReadEnergyArguments(call, wrong);
    if (!arguments) {
        return BadArgument(wrong);
    }
    for (const std::string_view faction : {"user_faction_id", "match_faction_id"}) {
        if (!OptionalArgument(call, faction, 0, 3, 0)) {
            return BadArgument(faction);
        }
    }
    for (const std::string_view flag : {"against_self", "underdog_bonus", "attack_top_bonus"}) {
        if (!IsOptionalFlag(call, flag)) {
            return BadArgument(flag);
        }
    }
    if (!OptionalArgument(call, "player_attack_power", 0, INT64_MAX, 0)) {
        return BadArgument("player_attack_power");
    }
    // TODO(server/game): offer other players' dungeons and the bots once the server holds tournaments.
    const std::vector<std::int64_t> opponents;
    Offer(call.Db(), *call.UserId(), arguments->eventId, opponents, call.Now());
    return Reply::Ok(MatchReply(call, *arguments, JsonArray()));
}

Reply SetEnergy(PlatformCall& call) {
    std::string wrong;
    const std::optional<EnergyArguments> arguments = ReadEnergyArguments(call, wrong);
    if (!arguments) {
        return BadArgument(wrong);
    }
    // The game builds the introductory bot itself, and reports its fight as against defender 0.
    Offer(call.Db(), *call.UserId(), arguments->eventId, {0}, call.Now());
    return Reply::Ok(MatchReply(call, *arguments, JsonArray()));
}

Reply UpdateScore(PlatformCall& call) {
    const GameTables& tables = Tables(call);
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto defender = Argument(call, "defender_id", 0, INT64_MAX);
    // The score is the number of rooms that the attacker took.
    const auto score = Argument(call, "score", 0, tables.roomsPerLocation);
    const auto location = Argument(call, "raid_location", 0, tables.locations - 1);
    if (!eventId || !defender || !score || !location) {
        return BadArgument(!eventId ? "event_id" : !defender ? "defender_id" : !score ? "score" : "raid_location");
    }
    for (const std::string_view stat : {"attacker_level", "power", "defender_power", "attackers_killed",
                                        "defenders_killed", "attackers_total", "defenders_total"}) {
        if (!Argument(call, stat, 0, MAX_STAT)) {
            return BadArgument(stat);
        }
    }
    const std::optional<std::string> monster = call.Msg()["monster_id"].AsString();
    if (!monster || monster->size() > 128 || !call.Msg()["nuf_battle"].AsBool()) {
        return BadArgument(!monster || monster->size() > 128 ? "monster_id" : "nuf_battle");
    }

    sql::Connection& db = call.Db();
    const std::int64_t user = *call.UserId();
    sql::Statement& offer = db.Prepare("SELECT id, reply FROM game_offers WHERE user_id = ? AND event_id = ? AND "
                                       "defender_id = ? ORDER BY id DESC LIMIT 1");
    offer.Bind(1, user).Bind(2, *eventId).Bind(3, *defender);
    if (!offer.Step()) {
        offer.Reset();
        return GameFail(GameError::BadRequest, "That opponent was not offered to this player.");
    }
    const std::int64_t offerId = offer.Int(0);
    const std::optional<std::string> stored = offer.IsNull(1) ? std::nullopt : std::optional(offer.Text(1));
    offer.Reset();
    // A report counts once per offer: a repeat, such as a retry after a lost answer, gets the first answer again.
    if (stored) {
        const JsonValue earlier = JSON::Deserialise(*stored);
        return Reply::Ok(earlier.AsObject() ? *earlier.AsObject() : JsonObject());
    }

    const std::int64_t now = call.Now();
    AddScore(db, *eventId, user, *score, now);
    if (*defender != 0) {
        db.Prepare("INSERT INTO game_scores (event_id, user_id, score, faction, raided_count, updated_at) "
                   "VALUES (?, ?, 0, ?, 1, ?) ON CONFLICT (event_id, user_id) DO UPDATE SET "
                   "raided_count = game_scores.raided_count + 1")
            .Bind(1, *eventId)
            .Bind(2, *defender)
            .Bind(3, FactionOf(db, *defender))
            .Bind(4, now)
            .Run();
        NewMessage raided;
        raided.userId = *defender;
        raided.type = RAIDED_MESSAGE;
        raided.data = JsonObject{{"sender_id", JsonValue(user)}, {"score", JsonValue(*score)}};
        raided.eventId = static_cast<std::int32_t>(std::clamp<std::int64_t>(*eventId, 0, INT32_MAX));
        PostMessage(db, raided, now);
    }
    JsonObject event;
    event["id"] = JsonValue(*eventId);
    if (std::optional<JsonObject> own = OwnRow(db, *eventId, user)) {
        event["us"] = JsonValue(std::move(*own));
    }
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(event));
    reply["st"] = JsonValue(*score);
    db.Prepare("UPDATE game_offers SET reply = ? WHERE id = ?")
        .Bind(1, JSON::Serialise(JsonValue(reply)))
        .Bind(2, offerId)
        .Run();
    return Reply::Ok(std::move(reply));
}

Reply UpdatePveScore(PlatformCall& call) {
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto score = Argument(call, "score", 0, MAX_PVE_SCORE);
    if (!eventId || !score) {
        return BadArgument(!eventId ? "event_id" : "score");
    }
    const std::int64_t user = *call.UserId();
    AddScore(call.Db(), *eventId, user, *score, call.Now());
    JsonObject event;
    event["id"] = JsonValue(*eventId);
    if (std::optional<JsonObject> own = OwnRow(call.Db(), *eventId, user)) {
        event["us"] = JsonValue(std::move(*own));
    }
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(event));
    return Reply::Ok(std::move(reply));
}

Reply ResetRaidedMessages(PlatformCall& call) {
    call.Db()
        .Prepare("UPDATE inbox_messages SET read_at = ? WHERE user_id = ? AND type = ? AND read_at IS NULL")
        .Bind(1, call.Now())
        .Bind(2, *call.UserId())
        .Bind(3, RAIDED_MESSAGE)
        .Run();
    return Reply::Ok();
}

} // namespace
} // namespace game

void AddMatchRoutes(RouteTable& routes) {
    using namespace game;
    routes.AddGame("/event", Events, Access::ReadsOnly);
    routes.AddGame("/5/event/matchmake", Matchmake);
    routes.AddGame("/event/set_energy", SetEnergy);
    routes.AddGame("/4/event/update_score", UpdateScore);
    routes.AddGame("/4/event/update_pve_score", UpdatePveScore);
    routes.AddGame("/event/reset_msgs", ResetRaidedMessages);
}

} // namespace vusk::server
