/*
 * Answers three read-only questions about events: which ones differ from the client's copies, what
 * given events contain, and what a player has won. The first compares hashes, so a client needs to
 * fetch only the changed ids through the second. The third takes the player's standing from the
 * competition's board or, for an event without a competition, from event_scores, and PrizeFor
 * turns it into a prize. Nothing here marks a prize as paid: it counts as taken once the result
 * message has been read.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/Numbers.h"
#include "server/game/Board.h"
#include "server/game/Competition.h"
#include "server/platform/Events.h"

namespace vusk::server {
namespace {

/// More ids than any inbox names at once; a longer list is a mistake or an attack.
constexpr std::size_t MAX_EVENTS_ASKED = 200;

/// The player's standing in an event: their best score, and their rank among the entrants of their partition.
struct Standing {
    std::int64_t score = 0;
    // Ranks start at 1, so 0 stands for no rank.
    std::int64_t rank = 0;
    std::int32_t partition = 0;
};

// Gives no value for a player without a score in the event. The rank is not stored but counted on
// every call, as one more than the number of entrants ahead in the same partition.
std::optional<Standing> FindStanding(sql::Connection& connection, std::int32_t eventId, std::int64_t userId) {
    sql::Statement& own =
        connection
            .Prepare("SELECT score, partition_no, updated_at FROM event_scores WHERE event_id = ? AND user_id = ?")
            .Bind(1, eventId);
    own.Bind(2, userId);
    if (!own.Step()) {
        return std::nullopt;
    }
    Standing standing{.score = own.Int(0), .partition = static_cast<std::int32_t>(own.Int(1))};
    const std::int64_t updated = own.Int(2);
    own.Reset();
    // Of two equal scores, the one reached first ranks higher.
    sql::Statement& ahead =
        connection.Prepare("SELECT COUNT(*) FROM event_scores WHERE event_id = ? AND partition_no = ? AND "
                           "(score > ? OR (score = ? AND (updated_at < ? OR (updated_at = ? AND user_id < ?))))");
    // With 50 points at time 10, 50 at time 20 and 40 at time 5, the ranks are 1, 2 and 3. If the
    // times are equal too, the lower user id goes first, so no two entrants share a rank. The
    // comparisons are strict, so the player's own row is not counted.
    ahead.Bind(1, eventId).Bind(2, standing.partition).Bind(3, standing.score).Bind(4, standing.score);
    ahead.Bind(5, updated).Bind(6, updated).Bind(7, userId);
    standing.rank = ahead.Step() ? ahead.Int(0) + 1 : 0;
    ahead.Reset();
    return standing;
}

/// The prize of the tier that holds the rank in the partition, or none.
JsonObject PrizeFor(const EventRecord& event, const Standing& standing) {
    // Tiers are tried in their stored order, and the first that fits wins where ranges overlap.
    for (const JsonValue& tier : event.rewards) {
        // A tier with no ranks covers rank 1 alone, and one with only a minimum covers just that
        // rank. Both ends are included: 2 to 10 pays rank 2 and rank 10. A tier without a
        // partition applies to all of them.
        const std::int64_t low = tier["lb_min_rank"].AsInt64().value_or(1);
        const std::int64_t high = tier["lb_max_rank"].AsInt64().value_or(low);
        const std::optional<std::int64_t> partition = tier["lb_partition"].AsInt64();
        if (standing.rank >= low && standing.rank <= high && (!partition || *partition == standing.partition)) {
            JsonObject prize;
            // Anything but a list is sent as an empty list, so "items" has the same shape in every
            // reply.
            prize["items"] = tier["items"].AsArray() ? tier["items"] : JsonValue(JsonArray());
            return prize;
        }
    }
    JsonObject none;
    none["items"] = JsonValue(JsonArray());
    return none;
}

/// Whether the player has read the message that told them the event's result: the prize has then been taken.
bool ResultRead(sql::Connection& connection, std::int32_t eventId, std::int64_t userId) {
    // With no such message, or one still unread, the answer is false and the prize stays
    // available.
    sql::Statement& read = connection
                               .Prepare("SELECT 1 FROM inbox_messages WHERE user_id = ? AND event_id = ? AND "
                                        "type = 200 AND read_at IS NOT NULL")
                               .Bind(1, userId);
    read.Bind(2, eventId);
    const bool found = read.Step();
    read.Reset();
    return found;
}

} // namespace

void AddEventRoutes(RouteTable& routes) {
    routes.AddPlatform(
        "/event/v1/hashes/valid", SessionUse::Required,
        [](PlatformCall& call) {
            const JsonObject* hashes = call.Msg()["hashes"].AsObject();
            // A longer request is refused whole, not cut to the first 200.
            if (!hashes || hashes->size() > MAX_EVENTS_ASKED) {
                return Reply::Fail(PlatformError::Unknown, "The hashes are an object of at most 200 events.");
            }
            JsonArray changed;
            for (const auto& [key, hash] : *hashes) {
                // Object keys are text, so the id has to be parsed. For a key that is no number a
                // 0 is bound, but the test of id below keeps that query from being stepped.
                const std::optional<int> id = ParseInt(key);
                sql::Statement& stored =
                    call.Db().Prepare("SELECT hash FROM events WHERE id = ?").Bind(1, id.value_or(0));
                // If the client holds "aa" for event 7 and "bb" for 8, and the store has "aa" and
                // "cc", the reply is [8]. A hash that is not text counts as different. An event
                // that the store does not have is left out, not reported as changed.
                if (id && stored.Step() && hash.AsString() != stored.Text(0)) {
                    changed.emplace_back(*id);
                }
                stored.Reset();
            }
            JsonObject reply;
            reply["changed_hashes"] = JsonValue(std::move(changed));
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);

    routes.AddPlatform(
        "/event/v1/ids/get", SessionUse::Required,
        [](PlatformCall& call) {
            const JsonArray* ids = call.Msg()["ids"].AsArray();
            if (!ids || ids->size() > MAX_EVENTS_ASKED) {
                return Reply::Fail(PlatformError::Unknown, "The ids are a list of at most 200 events.");
            }
            JsonArray events;
            for (const JsonValue& id : *ids) {
                // Entries that are no integer or name no stored event are skipped, so the reply
                // can be shorter than the request. An id asked for twice is answered twice.
                if (const std::optional<int> number = id.AsInt()) {
                    if (const std::optional<EventRecord> event = FindEvent(call.Db(), *number)) {
                        events.emplace_back(event->ToReply());
                    }
                }
            }
            JsonObject reply;
            reply["events"] = JsonValue(std::move(events));
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);

    routes.AddPlatform(
        "/event/v1/get_ranked_reward", SessionUse::Required,
        [](PlatformCall& call) {
            const std::optional<int> id = call.Msg()["event_id"].AsInt();
            // A missing or malformed id ends in the same error as an unknown event.
            const std::optional<EventRecord> event = id ? FindEvent(call.Db(), *id) : std::nullopt;
            if (!event) {
                return Reply::Fail(PlatformError::EventNotFound, "There is no such event.");
            }
            std::optional<Standing> standing;
            // A tournament's or special event's standing counts the bots on its board as well.
            if (const std::optional<game::Competition> competition = game::FindCompetition(call.Db(), event->id)) {
                // A player without a place on the board has no standing; event_scores is not
                // consulted instead.
                if (const auto place = game::StandingOf(call.Db(), *competition, *call.UserId(), call.Now())) {
                    standing = Standing{.score = place->score,
                                        .rank = place->rank,
                                        .partition = static_cast<std::int32_t>(place->partition)};
                }
            } else {
                standing = FindStanding(call.Db(), event->id, *call.UserId());
            }
            // A rank is final, and so ready to be paid, only once the event has ended; and it is paid once.
            const bool ready =
                standing && event->endTime <= call.Now() && !ResultRead(call.Db(), event->id, *call.UserId());
            // With an end time of 1000, a player in third place sees rank 0 and no items at 999,
            // and rank 3 with its prize at 1000. The score and partition show throughout. Once the
            // result has been read, the rank and prize go back to 0 and empty.
            JsonObject reply;
            reply["score"] = JsonValue(standing ? standing->score : 0);
            reply["rank"] = JsonValue(ready ? standing->rank : 0);
            reply["reward"] =
                JsonValue(ready ? PrizeFor(*event, *standing) : JsonObject{{"items", JsonValue(JsonArray())}});
            // Without a standing the key is left out, while score and rank are sent as 0.
            if (standing) {
                reply["partition"] = JsonValue(standing->partition);
            }
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);
}

} // namespace vusk::server
