#pragma once

#include "base/JsonValue.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class Chest;

/// A chest that a tournament pays on one of its days, or at its end.
struct LeaderboardDailyReward {
    /// Reads the members that are present and not null; the others stay empty.
    static LeaderboardDailyReward Parse(const JsonObject& data);
    /// The final prize of a finished tournament: its chest from the prize text, at the given tier.
    static LeaderboardDailyReward
    Parse(const Vorlan::Tessix::Services::LimitedTimeEventService::RankedRewardResult& rewardResult,
          const std::string& rewardJson, int tier);

    const std::shared_ptr<Chest>& GetChest() const { return m_chest; }
    void SetChest(std::shared_ptr<Chest> chest) { m_chest = std::move(chest); }

    /// By day, then by tier.
    bool operator<(const LeaderboardDailyReward& other) const {
        return Day != other.Day ? Day < other.Day : Tier < other.Tier;
    }

    std::string ChestID;
    int Tier = 0;
    int Rank = 0;
    int PreviousRank = 0;
    int Day = 0;
    bool IsFinalReward = false;

private:
    std::shared_ptr<Chest> m_chest;
};

/// Where the player's tournaments stand with their daily prizes.
struct LeaderboardDailyRewardsData {
    static LeaderboardDailyRewardsData Parse(const JsonObject& data);

    /// Seconds since 1970.
    int NextRewardTimeStamp = 0;
    // Each is absent when the server left its list out, and sorted when present.
    std::optional<std::vector<LeaderboardDailyReward>> TodaysDailyRewards;
    std::optional<std::vector<LeaderboardDailyReward>> UnclaimedDailyRewards;
    std::optional<std::vector<LeaderboardDailyReward>> FinalRewards;
};

} // namespace vusk::game
