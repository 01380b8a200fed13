#pragma once

#include "base/Json.h"
#include "game/events/LeaderboardEntry.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vusk::game {

/// The game server's record of one event: its leaderboard, the player's own row, the opponents that matchmaking
/// offered and how it found them. A list that the server did not send is absent, which is not the same as empty.
struct EventData {
    /// A candidate that matchmaking weighed, with the messages it has had lately.
    struct ConsideredMatch : LeaderboardEntry {
        std::int64_t MessageCount = 0;

        static std::optional<ConsideredMatch> Parse(const JsonValue& data, const AppServer::DungeonLimits& limits);
        static std::optional<ConsideredMatch> Parse(const JsonValue& data);
    };

    std::int64_t id = 0;
    std::optional<std::vector<LeaderboardEntry>> lb;
    std::optional<std::vector<LeaderboardEntry>> m;
    std::optional<LeaderboardEntry> us;
    /// Players matched lately.
    std::optional<std::vector<std::int64_t>> lm;
    /// The candidates of each matchmaking pass, in the order the server listed them.
    std::optional<std::vector<std::vector<ConsideredMatch>>> cm;
    std::int64_t cms = 0;
    /// The lowest and highest rank that matchmaking searched.
    std::pair<float, float> cmr{0, 0};
    /// The matchmaking parameters as sent.
    std::optional<JsonObject> mp;

    /// Nothing for a reply without an id, or with a member of another kind than it must be. Faction scores in the
    /// reply go to the standings as they are read, even when a later member turns out to be malformed. An opponent
    /// whose dungeon this game cannot hold is left out of the lists: it could not be attacked. The player's own row
    /// stays, without its dungeon.
    static std::optional<EventData> Parse(const JsonValue& data, const AppServer::DungeonLimits& limits);
    /// As above, within the limits of the game's loaded tables.
    static std::optional<EventData> Parse(const JsonValue& data);
};

} // namespace vusk::game
