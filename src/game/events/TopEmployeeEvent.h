#pragma once

#include "base/DateTime.h"
#include "game/events/LeaderboardEntry.h"
#include "vorlan/tessix/services/LimitedTimeEvent.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

/// One prize: gold, gems and a chest, read from the JSON text that the platform keeps in a reward item.
struct TopEmployeeReward {
    TopEmployeeReward() = default;
    /// Empty or undecodable text, or anything but an object, gives no gold, no gems and no chest.
    explicit TopEmployeeReward(const std::string& json);

    int SoftCurrency = 0;
    int PremiumCurrency = 0;
    std::string ChestReward;
};

/// One prize tier of a partition: the ranks it covers, both ends included, and what it pays.
struct TopEmployeeTier {
    TopEmployeeTier() = default;
    /// A tier with exactly one prize.
    TopEmployeeTier(int id, int minRank, int maxRank, const std::string& rewardJson);

    int ID = 0;
    int MinRank = 0;
    int MaxRank = 0;
    /// The last tier of its partition, whose range reads as open downwards.
    bool IsBottom = false;
    std::vector<TopEmployeeReward> RewardList;
    /// The first prize; none when the platform's reward had no items.
    std::shared_ptr<TopEmployeeReward> Reward;
};

/// A group of an event's players who are ranked and paid apart; in the faction event, one per faction.
struct TopEmployeePartition {
    int ID = 0;
    std::vector<std::shared_ptr<TopEmployeeTier>> Tiers;

    /// Null when the reward lacks a rank bound: the event is malformed.
    std::shared_ptr<TopEmployeeTier> AddTier(const Vorlan::Tessix::Reward& reward);
    std::shared_ptr<TopEmployeeTier> GetTier(int id) const;
    /// None for a rank of 0 or less; the last tier for a rank that no tier covers.
    std::shared_ptr<TopEmployeeTier> GetTierForRank(int rank) const;
};

/// A limited-time leaderboard event as the game sees it: a tournament, or a special event when it has a type.
struct TopEmployeeEvent {
    static constexpr const char* PVE_EVENT_TYPE = "rozoruradi";

    int ID = 0;
    std::string TessixName;
    /// The text key of the event's display name.
    std::string LeaderboardName;
    /// Partitions in the order the rewards first name them; the faction event may list one more than once.
    std::vector<std::shared_ptr<TopEmployeePartition>> Partitions;
    /// Seconds since 1970.
    std::int64_t EndTimestamp = 0;
    /// The owning manager has announced this event's end.
    bool FiredEventEnd = false;
    /// Empty for a tournament.
    std::string EventType;

    /// False when the platform event is no leaderboard event, has no prizes, or is malformed.
    bool ParseTessixEvent(const Vorlan::Tessix::LimitedTimeEvent& lte);
    /// As above, with the weekday of the default name taken from `serverNow`.
    bool ParseTessixEvent(const Vorlan::Tessix::LimitedTimeEvent& lte, DateTime serverNow);
    std::shared_ptr<TopEmployeePartition> GetPartition(int partition) const;
    std::shared_ptr<TopEmployeeTier> GetTierForRank(int partition, int rank) const;
    bool IsPVEEvent() const { return EventType == PVE_EVENT_TYPE; }

    /// Whole seconds since 1970, the date read as universal time, fractions dropped toward zero.
    static std::int64_t ConvertDateTimeToEpoch(DateTime date);
};

/// The player's outcome of a finished event: the rank and prize that the platform reports, and the event's final
/// top rows from the game server. It is ready once both have come.
class TopEmployeeResult {
public:
    TopEmployeeResult(std::shared_ptr<TopEmployeeEvent> event, std::int64_t userId, int rewardMessageId);

    void ParseTessixResult(const Vorlan::Tessix::Services::LimitedTimeEventService::RankedRewardResult& result);
    void LoadLeaderboardData(const std::vector<LeaderboardEntry>& leaderboard);
    bool IsReady() const { return m_rewardReady && m_leaderboardReady; }

    std::shared_ptr<TopEmployeeEvent> Event;
    int RewardMessageID = 0;
    LeaderboardEntry UserScore;
    int UserPartition = 1;
    std::shared_ptr<TopEmployeeTier> UserTier;
    TopEmployeeReward Reward;
    std::vector<LeaderboardEntry> TopScores;
    bool Displayed = false;

private:
    bool m_rewardReady = false;
    bool m_leaderboardReady = false;
};

} // namespace vusk::game
