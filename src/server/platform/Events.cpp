/*
 * Stores events and scores, and turns an event into the reply that clients receive. The JSON parts
 * live in text columns, which SaveEvent serialises and FindEvent parses back. The hash is computed
 * both when an event is saved and when it is sent, and the hash route compares the client's copy
 * with the saved one. Both have to go through Digest, or an unchanged event would keep being
 * reported as changed.
 */
#include "server/platform/Events.h"

#include "base/Hash.h"
#include "base/Json.h"
#include "server/sql/Schema.h"

namespace vusk::server {
namespace {

// JSON of any other kind than a list becomes an empty list.
JsonArray ReadArray(const std::string& text) {
    JsonValue value = JSON::Deserialise(text);
    JsonArray* array = value.AsArray();
    return array ? std::move(*array) : JsonArray();
}

/// What the hash covers: everything that the client keeps of an event.
std::string ContentText(const EventRecord& event) {
    // A new field of the event has to be added here as well, or changing it would leave the hash
    // as it was and clients would keep their old copy. The id is left out, so two events with
    // equal content share a hash.
    JsonObject content;
    content["type"] = JsonValue(event.type);
    content["data"] = JsonValue(event.data);
    content["start_time"] = JsonValue(event.startTime);
    content["end_time"] = JsonValue(event.endTime);
    content["leaderboards"] = JsonValue(event.leaderboards);
    content["rewards"] = JsonValue(event.rewards);
    return JSON::Serialise(JsonValue(std::move(content)));
}

std::string Digest(const EventRecord& event) {
    // Keeps 32 hexadecimal characters, the first 16 of the digest's 32 bytes.
    return ToHex(Sha256(AsBytes(ContentText(event)))).substr(0, 32);
}

} // namespace

JsonObject EventRecord::ToReply() const {
    JsonObject reply;
    reply["id"] = JsonValue(id);
    reply["type"] = JsonValue(type);
    // Computed from the fields as they are now, since FindEvent does not load the stored hash.
    reply["hash"] = JsonValue(Digest(*this));
    reply["data"] = JsonValue(data);
    reply["start_time"] = JsonValue(startTime);
    reply["end_time"] = JsonValue(endTime);
    reply["leaderboards"] = JsonValue(leaderboards);
    reply["rewards"] = JsonValue(rewards);
    return reply;
}

// The event is taken by value, so a newly assigned id reaches the caller only through the return
// value. An id of 0 or below asks for a new one. A positive id is used whether or not a row with
// it exists, and an existing row has all its other columns replaced.
std::int32_t SaveEvent(sql::Connection& connection, EventRecord event) {
    if (event.id <= 0) {
        event.id = static_cast<std::int32_t>(sql::NextId(connection, "events"));
    }
    connection
        .Prepare("INSERT INTO events (id, type, data, start_time, end_time, leaderboards, rewards, hash) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET type = excluded.type, "
                 "data = excluded.data, start_time = excluded.start_time, end_time = excluded.end_time, "
                 "leaderboards = excluded.leaderboards, rewards = excluded.rewards, hash = excluded.hash")
        .Bind(1, event.id)
        .Bind(2, event.type)
        .Bind(3, JSON::Serialise(JsonValue(event.data)))
        .Bind(4, event.startTime)
        .Bind(5, event.endTime)
        .Bind(6, JSON::Serialise(JsonValue(event.leaderboards)))
        .Bind(7, JSON::Serialise(JsonValue(event.rewards)))
        .Bind(8, Digest(event))
        .Run();
    return event.id;
}

std::optional<EventRecord> FindEvent(sql::Connection& connection, std::int32_t id) {
    sql::Statement& row = connection
                              .Prepare("SELECT type, data, start_time, end_time, leaderboards, rewards FROM events "
                                       "WHERE id = ?")
                              .Bind(1, id);
    if (!row.Step()) {
        return std::nullopt;
    }
    EventRecord event;
    event.id = id;
    event.type = static_cast<std::int32_t>(row.Int(0));
    JsonValue data = JSON::Deserialise(row.Text(1));
    // Data that is not a JSON object is read as an empty object, so the event can still be loaded.
    event.data = data.AsObject() ? std::move(*data.AsObject()) : JsonObject();
    event.startTime = row.Int(2);
    event.endTime = row.Int(3);
    event.leaderboards = ReadArray(row.Text(4));
    event.rewards = ReadArray(row.Text(5));
    // The reset comes after the last column has been read.
    row.Reset();
    return event;
}

void RecordEventScore(sql::Connection& connection, std::int32_t eventId, std::int64_t userId, std::int64_t score,
                      std::int32_t partition, std::int64_t now) {
    // A score that is lower or equal changes nothing, not even the time or the partition. After 50
    // at time 10, another 50 at time 20 keeps time 10, while 60 at time 30 replaces all three
    // values. FindStanding relies on this, as it ranks equal scores by the earlier time.
    connection
        .Prepare("INSERT INTO event_scores (event_id, user_id, score, partition_no, updated_at) VALUES (?, ?, ?, ?, ?) "
                 "ON CONFLICT (event_id, user_id) DO UPDATE SET score = excluded.score, "
                 "partition_no = excluded.partition_no, updated_at = excluded.updated_at "
                 "WHERE excluded.score > event_scores.score")
        .Bind(1, eventId)
        .Bind(2, userId)
        .Bind(3, score)
        .Bind(4, partition)
        .Bind(5, now)
        .Run();
}

} // namespace vusk::server
