/*
 * Turns event reward JSON into reward records. The object overload of Parse reads one list entry,
 * the ranked overload builds a final reward from a rank result plus its own JSON text, and
 * LeaderboardDailyRewardsData::Parse gathers the daily, final and unclaimed lists through
 * ParseList.
 */
#include "game/events/LeaderboardDailyReward.h"

#include "base/Json.h"
#include "vorlan/tessix/Helpers.h"

#include <algorithm>

namespace vusk::game {
namespace {

/// Any value as text: a number keeps its digits, a string its characters.
std::string AsText(const JsonValue& value) {
    if (const auto text = value.AsString()) {
        return *text;
    }
    // Reached by anything that is not a string, so the number 12 becomes "12" and true becomes
    // "true".
    return JSON::Serialise(value);
}

// A value that is not an array gives an empty list, and array entries that are not objects are
// skipped, so the result can be shorter than the input.
std::vector<LeaderboardDailyReward> ParseList(const JsonValue& list) {
    std::vector<LeaderboardDailyReward> rewards;
    if (const JsonArray* items = list.AsArray()) {
        for (const JsonValue& item : *items) {
            if (const JsonObject* object = item.AsObject()) {
                rewards.push_back(LeaderboardDailyReward::Parse(*object));
            }
        }
    }
    // The stable sort leaves rewards that compare equal in the order they arrived.
    std::stable_sort(rewards.begin(), rewards.end());
    return rewards;
}

} // namespace

LeaderboardDailyReward LeaderboardDailyReward::Parse(const JsonObject& data) {
    using Vorlan::Tessix::Helpers;
    LeaderboardDailyReward reward;
    Helpers::TryGetNumericValue<std::int32_t>(data, "tier", 0, reward.Tier);
    // Null is filtered out here because AsText would serialise it into the text "null"; a missing
    // or null chest leaves ChestID as constructed.
    if (const JsonValue* chest = data.Find("chest_id"); chest && !chest->IsNull()) {
        reward.ChestID = AsText(*chest);
    }
    Helpers::TryGetNumericValue<std::int32_t>(data, "day", 0, reward.Day);
    Helpers::TryGetNumericValue<std::int32_t>(data, "rank", 0, reward.Rank);
    Helpers::TryGetNumericValue<std::int32_t>(data, "previous_rank", 0, reward.PreviousRank);
    Helpers::TryGetTypedValue<bool>(data, "is_final_reward", false, reward.IsFinalReward);
    return reward;
}

// Rank and tier come from the arguments and only the chest from the JSON, so both are still set
// when the text does not decode to an object. Day and PreviousRank are not touched.
LeaderboardDailyReward
LeaderboardDailyReward::Parse(const Vorlan::Tessix::Services::LimitedTimeEventService::RankedRewardResult& rewardResult,
                              const std::string& rewardJson, int tier) {
    LeaderboardDailyReward reward;
    reward.IsFinalReward = true;
    reward.Rank = static_cast<int>(rewardResult.Rank);
    reward.Tier = tier;
    const JsonValue decoded = JSON::Deserialise(rewardJson);
    if (const JsonObject* object = decoded.AsObject()) {
        Vorlan::Tessix::Helpers::TryGetTypedValue<std::string>(*object, "ChestReward", "", reward.ChestID);
    }
    return reward;
}

LeaderboardDailyRewardsData LeaderboardDailyRewardsData::Parse(const JsonObject& data) {
    LeaderboardDailyRewardsData parsed;
    Vorlan::Tessix::Helpers::TryGetNumericValue<std::int32_t>(data, "ets", 0, parsed.NextRewardTimeStamp);
    if (const JsonValue* today = data.Find("dr")) {
        parsed.TodaysDailyRewards = ParseList(*today);
    }
    // Unlike "dr" and "ucdr", which are lists themselves, "fr" is an object holding its list under
    // "rewards". The object check comes before the lookup by key, and any other kind of value
    // gives no final rewards.
    if (const JsonValue* final = data.Find("fr")) {
        parsed.FinalRewards =
            final->AsObject() ? ParseList((*final)["rewards"]) : std::vector<LeaderboardDailyReward>{};
    }
    if (const JsonValue* unclaimed = data.Find("ucdr")) {
        parsed.UnclaimedDailyRewards = ParseList(*unclaimed);
    }
    return parsed;
}

} // namespace vusk::game
