#pragma once

#include "base/JsonValue.h"
#include "server/sql/Database.h"

#include <optional>
#include <string>
#include <vector>

namespace vusk::server {

/// A limited-time event of the platform, as the store keeps it. Players learn of one through inbox messages that
/// carry its id.
struct EventRecord {
    static constexpr std::int32_t USER_EVENT = 258;

    std::int32_t id = 0;
    std::int32_t type = USER_EVENT;
    /// The game's own keys, such as "name" and "event_type".
    JsonObject data;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    /// {"id", "name"} objects.
    JsonArray leaderboards;
    /// {"items": [{"type", "amount", "data"}], "lb_min_rank", "lb_max_rank", "lb_partition"} objects.
    JsonArray rewards;

    /// The event as the platform sends it, with a hash that changes whenever anything else does.
    JsonObject ToReply() const;
};

/// Stores a new event, or replaces the one with its id; a new event takes the next id when it has none.
std::int32_t SaveEvent(sql::Connection& connection, EventRecord event);
std::optional<EventRecord> FindEvent(sql::Connection& connection, std::int32_t id);

/// Records a player's score in an event: the best one counts.
void RecordEventScore(sql::Connection& connection, std::int32_t eventId, std::int64_t userId, std::int64_t score,
                      std::int32_t partition, std::int64_t now);

} // namespace vusk::server
