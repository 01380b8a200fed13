#pragma once

#include "base/Json.h"
#include "game/events/BotType.h"
#include "game/gameserver/AppServer.h"
#include "game/pvp/factions/Faction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vusk::game {

/// One row of a leaderboard as the game server sends it: a player, or a bot, with their score and standing.
struct LeaderboardEntry {
    LeaderboardEntry() = default;
    /// A row of no event, with no dungeon, not the player's own.
    LeaderboardEntry(std::int64_t userId, std::int64_t userScore, std::string userAlias, int userRank,
                     int userPartition)
        : id(userId), alias(std::move(userAlias)), score(userScore), rank(userRank), partition(userPartition) {}

    std::int64_t id = 0;
    std::string alias;
    std::int64_t score = 0;
    /// 1 is the best; 0 or less is not ranked.
    int rank = 0;
    int partition = 1;
    BotType bot_type = BotType::NoType;
    /// The monster that stands for the player in displays.
    std::string monster_id;
    /// Never sent: only for log lines.
    int power_level = 0;
    int raided_count = 0;
    /// The player's dungeon, when the server sends it.
    std::optional<AppServer::UserState> u;
    Faction faction = Faction::Null;
    bool IsLocalScore = false;
    /// The event of the row, set by whoever received it.
    std::int64_t EventID = 0;
    int Tier = 0;

    bool IsValid() const { return rank > 0; }
    bool IsSubscriber() const { return u && u->sub; }

    /// Takes the standing of another copy of this row: rank, score, partition, tier and event.
    void UpdateRankAndScore(const LeaderboardEntry& other) {
        rank = other.rank;
        score = other.score;
        partition = other.partition;
        Tier = other.Tier;
        EventID = other.EventID;
    }
    void ClearScore() {
        score = 0;
        rank = -1;
        Tier = 0;
    }

    /// Higher scores first, and equal scores by the better rank.
    bool operator<(const LeaderboardEntry& other) const {
        return score != other.score ? score > other.score : rank < other.rank;
    }

    /// Nothing when a member that every row has is missing or of another kind, or names no faction or bot type. A
    /// dungeon that this game cannot hold is left out of the row, as if it had not been sent.
    static std::optional<LeaderboardEntry> Parse(const JsonValue& data, const AppServer::DungeonLimits& limits);
    /// As above, within the limits of the game's loaded tables.
    static std::optional<LeaderboardEntry> Parse(const JsonValue& data);

    std::string ToString() const;
};

} // namespace vusk::game
