/*
 * Turns the platform's limited-time events and ranked results into the game's own event,
 * partitions, tiers and prizes. ParseTessixEvent checks the platform event, sorts its rewards into
 * partitions through AddTier, and marks each partition's last tier once all rewards are in. Rank
 * lookups then go from event to partition to tier. TopEmployeeResult uses that lookup to place the
 * player, so the event must be parsed before a result that refers to it. A result is filled in two
 * steps, ParseTessixResult and then LoadLeaderboardData, since the second copies what the first
 * has set.
 */
#include "game/events/TopEmployeeEvent.h"

#include "base/Json.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/pvp/factions/FactionsManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/services/TimeService.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::ZVKLog;
using Vorlan::Tessix::Helpers;

TopEmployeeReward::TopEmployeeReward(const std::string& json) {
    if (json.empty()) {
        return;
    }
    const JsonValue data = JSON::Deserialise(json);
    const JsonObject* object = data.AsObject();
    if (!object) {
        // A prize text that is no object pays nothing rather than failing the event it came with.
        return;
    }
    // A missing key falls back to zero, or to an empty chest name below, so a prize may name just
    // one of the three.
    Helpers::TryGetNumericValue<std::int32_t>(*object, "SoftCurrency", 0, SoftCurrency);
    Helpers::TryGetNumericValue<std::int32_t>(*object, "PremiumCurrency", 0, PremiumCurrency);
    Helpers::TryGetTypedValue<std::string>(*object, "ChestReward", "", ChestReward);
}

TopEmployeeTier::TopEmployeeTier(int id, int minRank, int maxRank, const std::string& rewardJson)
    : ID(id), MinRank(minRank), MaxRank(maxRank) {
    RewardList.emplace_back(rewardJson);
    // Reward is a copy of the first list entry, so a later change to one does not show in the
    // other.
    Reward = std::make_shared<TopEmployeeReward>(RewardList.front());
}

// The rank bounds are checked before anything is built, so a refused reward leaves the partition
// as it was.
std::shared_ptr<TopEmployeeTier> TopEmployeePartition::AddTier(const Vorlan::Tessix::Reward& reward) {
    if (!reward.MinRank || !reward.MaxRank) {
        ZVKLog::Error("LTE reward of partition {0} lacks a rank bound", ID);
        return nullptr;
    }
    auto tier = std::make_shared<TopEmployeeTier>();
    // IDs count from 1 in order of arrival: the third reward of a partition becomes tier 3.
    tier->ID = static_cast<int>(Tiers.size()) + 1;
    tier->MinRank = *reward.MinRank;
    tier->MaxRank = *reward.MaxRank;
    for (const auto& item : reward.Items()) {
        // An item without data still adds an empty prize, which keeps RewardList in step with the
        // platform's items.
        tier->RewardList.emplace_back(item.Data.value_or(""));
    }
    if (!tier->RewardList.empty()) {
        tier->Reward = std::make_shared<TopEmployeeReward>(tier->RewardList.front());
    }
    Tiers.push_back(tier);
    return tier;
}

std::shared_ptr<TopEmployeeTier> TopEmployeePartition::GetTier(int id) const {
    const auto found = std::ranges::find_if(Tiers, [id](const auto& tier) { return tier->ID == id; });
    return found != Tiers.end() ? *found : nullptr;
}

// The first tier that covers the rank wins. With tiers 1-1, 2-10 and 11-50, rank 7 gives the
// second, and rank 80 falls through to the last with a warning.
std::shared_ptr<TopEmployeeTier> TopEmployeePartition::GetTierForRank(int rank) const {
    if (rank <= 0) {
        return nullptr;
    }
    for (const auto& tier : Tiers) {
        if (tier->MinRank <= rank && rank <= tier->MaxRank) {
            return tier;
        }
    }
    ZVKLog::Warning("LTE partition {0} has no tier for rank #{1}. Will use the final prize tier.", ID, rank);
    return Tiers.empty() ? nullptr : Tiers.back();
}

std::int64_t TopEmployeeEvent::ConvertDateTimeToEpoch(DateTime date) {
    // Ticks are exact, so the division truncates toward zero on either side of 1970 without rounding error.
    const std::int64_t ticks = date.Ticks() - DateTime::UnixEpoch().Ticks();
    // A date 1.5 seconds before 1970 gives -1, not -2.
    return ticks / TimeSpan::TICKS_PER_SECOND;
}

bool TopEmployeeEvent::ParseTessixEvent(const Vorlan::Tessix::LimitedTimeEvent& lte) {
    // The weekday comes from the computed server time, not from the device's clock.
    return ParseTessixEvent(lte, Vorlan::Tessix::Services::TimeService::Current().ComputedCurrentServerTime());
}

// The checks up to the first assignment leave the event untouched. A false from the reward loop
// comes after fields have been filled, so the object does not hold a usable event then.
bool TopEmployeeEvent::ParseTessixEvent(const Vorlan::Tessix::LimitedTimeEvent& lte, DateTime serverNow) {
    if (!lte.Leaderboards || lte.Leaderboards->empty()) {
        ZVKLog::Error("LTE received is not a leaderboard event. ZVK does not support this.");
        return false;
    }
    if (!lte.Rewards || lte.Rewards->empty()) {
        ZVKLog::Error("LTE received has no rewards. Check the generator and generated message for rewards.");
        return false;
    }
    if (!lte.Rewards->front() || !lte.Rewards->front()->Partition) {
        ZVKLog::Error("LTE.Rewards[n].Partition does not have a value. Make sure the generator and generated "
                      "message/leaderboard for partitions.");
        return false;
    }
    EndTimestamp = ConvertDateTimeToEpoch(lte.EndTime());
    ID = lte.ID;
    TessixName = lte.Leaderboards->front().Name;

    std::string name;
    Helpers::TryGetTypedValue<std::string>(lte.Data, "name", "", name);
    if (!name.empty()) {
        LeaderboardName = name;
    } else {
        // Without a name in the event's data, Friday to Sunday give the weekend title and Monday
        // to Thursday the weekday one.
        const DayOfWeek day = serverNow.GetDayOfWeek();
        const bool weekend = day == DayOfWeek::Friday || day == DayOfWeek::Saturday || day == DayOfWeek::Sunday;
        LeaderboardName = weekend ? "TopEmployee_Title_Weekend" : "TopEmployee_Title_Weekday";
    }
    Helpers::TryGetTypedValue<std::string>(lte.Data, "event_type", "", EventType);

    // Parsing into an event that was filled before would otherwise add the new tiers to the old
    // ones.
    Partitions.clear();
    std::shared_ptr<TopEmployeePartition> lastFilled;
    for (const auto& reward : *lte.Rewards) {
        if (!reward || !reward->Partition) {
            ZVKLog::Error("LTE {0} has a reward without a partition", ID);
            return false;
        }
        // Rewards for partitions 1, 1 and 2 make two partitions, the first with two tiers in the
        // order of the rewards.
        auto partition = GetPartition(*reward->Partition);
        if (!partition) {
            partition = std::make_shared<TopEmployeePartition>();
            partition->ID = *reward->Partition;
            Partitions.push_back(partition);
        }
        if (!partition->AddTier(*reward)) {
            return false;
        }
        lastFilled = partition;
    }
    if (IsPVEEvent()) {
        // One partition stands for each faction; an event set up with fewer lends the last one to the rest.
        const int factions = static_cast<int>(EnumValues<Faction>().size()) - 1;
        // lastFilled is the partition of the last reward and cannot be null, because an empty
        // reward list was refused above. With three factions and partitions 1 and 2, the last
        // reward being for 2, the list becomes 1, 2, 2, and the repeated entries share one object.
        while (static_cast<int>(Partitions.size()) < factions) {
            Partitions.push_back(lastFilled);
            ZVKLog::Debug("ADD partition {0}, index {1}", lastFilled->ID, Partitions.size() - 1);
        }
    }
    // This waits until every reward is in, because any later one could still add a lower tier.
    for (const auto& partition : Partitions) {
        if (!partition->Tiers.empty()) {
            partition->Tiers.back()->IsBottom = true;
        }
    }
    return true;
}

// The search goes by ID, not by position in the list, and the first match wins.
std::shared_ptr<TopEmployeePartition> TopEmployeeEvent::GetPartition(int partition) const {
    const auto found = std::ranges::find_if(Partitions, [partition](const auto& p) { return p->ID == partition; });
    return found != Partitions.end() ? *found : nullptr;
}

std::shared_ptr<TopEmployeeTier> TopEmployeeEvent::GetTierForRank(int partition, int rank) const {
    const auto found = GetPartition(partition);
    if (!found) {
        ZVKLog::Error("LTE has no partition {0}", partition);
        return nullptr;
    }
    return found->GetTierForRank(rank);
}

TopEmployeeResult::TopEmployeeResult(std::shared_ptr<TopEmployeeEvent> event, std::int64_t userId, int rewardMessageId)
    : Event(std::move(event)), RewardMessageID(rewardMessageId), UserScore(userId, 0, "", 0, 1) {
    // Without a factions manager the row keeps the faction that its constructor gave it.
    if (const auto factions = ManagerCollection::Get<FactionsManager>()) {
        UserScore.faction = factions->GetFaction();
    }
    TopScores.reserve(3);
}

// Call this before LoadLeaderboardData: it clears TopScores, and that method copies the rank,
// score and tier set here into the player's row.
void TopEmployeeResult::ParseTessixResult(
    const Vorlan::Tessix::Services::LimitedTimeEventService::RankedRewardResult& result) {
    const int partition = result.Partition ? *result.Partition : 1;
    UserScore.rank = static_cast<int>(result.Rank);
    UserScore.score = result.Score;
    UserTier = Event ? Event->GetTierForRank(partition, UserScore.rank) : nullptr;
    if (UserTier) {
        UserScore.Tier = UserTier->ID;
    }
    UserScore.IsLocalScore = true;
    UserPartition = partition;
    TopScores.clear();
    if (result.Reward && !result.Reward->Items().empty()) {
        // The prize comes from the result itself, not from the tier found above, and the first
        // item alone counts.
        Reward = TopEmployeeReward(result.Reward->Items().front().Data.value_or(""));
    } else {
        Reward = TopEmployeeReward();
    }
    // A rank of 0 means no placing, so IsReady stays false even after the leaderboard has come.
    m_rewardReady = UserScore.rank > 0;
}

void TopEmployeeResult::LoadLeaderboardData(const std::vector<LeaderboardEntry>& leaderboard) {
    TopScores.clear();
    for (const LeaderboardEntry& row : leaderboard) {
        if (row.id == UserScore.id) {
            // The alias is taken from the server's row, while the rest of the player's row is what
            // the platform reported. A player who is not among the rows is not added.
            UserScore.alias = row.alias;
            TopScores.push_back(UserScore);
        } else {
            TopScores.push_back(row);
        }
    }
    // Rows that compare equal keep the order in which the server sent them.
    std::stable_sort(TopScores.begin(), TopScores.end());
    m_leaderboardReady = true;
}

} // namespace vusk::game
