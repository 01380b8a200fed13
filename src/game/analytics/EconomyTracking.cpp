/*
 * Adds each change to a stored running total and, unless its reason is one that is only counted,
 * sends an event with the amount, the reason and both totals. The gain and spend functions choose
 * the direction and the event name, and the Change functions do the work in a fixed order: total,
 * reason check, flush, event. The purchase and collectable names that some reasons need are shared
 * state for the run, so they must be set before the change that they explain.
 */
#include "game/analytics/EconomyTracking.h"

#include "engine/Global.h"
#include "game/analytics/TrackingHelper.h"
#include "game/events/LeaderboardDailyReward.h"
#include "game/rewards/chests/Chest.h"

#include <set>

namespace vusk::game::EconomyTracking {

using Vorlan::AnalyticEvent;
using Change = TrackingStorage::CurrencyChange;

namespace {

struct RunState {
    std::string lastIAPId;
    std::string additionalContextId;
    /// The chest contents already reported in this run, by their identifiers.
    std::set<int> reportedContents;
};

RunState& Run() {
    return engine::Global<RunState>();
}

/// The running totals, in the order the events give them.
template <class Read>
void AddTotals(AnalyticEvent& event, Read read) {
    event.Add("ov:Gained", read(Change::Gain)).Add("ov:Spent", read(Change::Spend));
}

void AddContext(AnalyticEvent& event, Context context) {
    const std::string text = GetContextString(context);
    // An empty text leaves the field out, as for an IAP reason while no purchase name has been
    // set.
    if (!text.empty()) {
        event.AddString("ExchangedFor", text);
    }
}

} // namespace

std::string& LastIAPId() {
    return Run().lastIAPId;
}

std::string& AdditionalContextId() {
    return Run().additionalContextId;
}

std::string GetContextString(Context context) {
    // These reasons take their text from the run's state: with "x7" as the additional identifier,
    // FOMO gives "FOMO_x7". FOMO_Purchase is not among them and goes out under its own name.
    switch (context) {
    case Context::IAP:
    case Context::Gem_to_Keys_Conversion: return LastIAPId();
    case Context::FOMO: return "FOMO_" + AdditionalContextId();
    default: return ToString(context);
    }
}

std::string GetCurrencyTypeString(Currency currency) {
    return ToString(currency);
}

std::string GetChestTypeString(const Chest& chest) {
    return chest.Definition() ? chest.Definition()->ID() : "";
}

bool ShouldLogContext(Context context) {
    return context != Context::Monster_Spells && context != Context::Room_Upgrade && context != Context::Room &&
           context != Context::Courier;
}

void CurrencyGained(Currency currency, double delta, double balance, Context context, std::string_view lteID) {
    if (delta != 0) {
        CurrencyChange(currency, delta, balance, context, lteID, Change::Gain, "CurrencyGained");
    }
}

void CurrencySpent(Currency currency, double delta, double balance, Context context, std::string_view lteID) {
    if (delta != 0) {
        CurrencyChange(currency, delta, balance, context, lteID, Change::Spend, "CurrencySpent");
    }
}

void CurrencyChange(Currency currency, double delta, double balance, Context context, std::string_view lteID,
                    Change change, std::string_view event_name) {
    const std::string& key = TrackingStorage::GetOverallCurrencyKey(currency, change);
    // The amount is added with the sign it has, for spends too, so a negative spend would lower
    // the total. This comes before the reason check because the changes that send no event must
    // still count.
    TrackingStorage::SetDouble(key, TrackingStorage::GetDouble(key, 0) + delta);
    if (!ShouldLogContext(context)) {
        return;
    }
    // Reached only when an event follows, so the frequent reasons change their totals without a
    // flush here.
    TrackingStorage::Flush();
    AnalyticEvent event{std::string(event_name)};
    event.AddString("CurrencyType", GetCurrencyTypeString(currency)).AddDouble("Amount", delta);
    AddContext(event, context);
    event.AddDouble("Balance", balance);
    TrackingHelper::AddPlayTime(event);
    if (!lteID.empty()) {
        event.AddString("LTEID", lteID);
    }
    // Read after the addition above, so the event includes its own change: a stored gain of 30 and
    // an amount of 5 report 35 as gained. The other direction's total goes along unchanged.
    AddTotals(event, [&](Change kind) {
        return TrackingStorage::GetDouble(TrackingStorage::GetOverallCurrencyKey(currency, kind), 0);
    });
    TrackingHelper::AddOveralls(event);
    event.Send();
}

void ChestGained(const Chest& chest, int amont, Context context) {
    for (const Chest::ChestReward& reward : chest.Contents()) {
        // The insertion succeeds only for an identifier that is new in this run, and doubles as
        // the check. If a chest holds contents 4 and 7 and 4 was reported earlier, only 7 leads to
        // a ChestChange.
        if (reward.Content && Run().reportedContents.insert(reward.Content->ChestRewardIdentifier()).second) {
            ChestChange(chest, amont, context, Change::Gain, "CurrencyGained");
        }
    }
}

void ChestChange(const Chest& chest, int amount, Context context, Change change, std::string_view event_name) {
    // Counts chests, whatever the amount.
    const std::string& key = TrackingStorage::GetOverallChestKey(chest, change);
    TrackingStorage::SetFloat(key, TrackingStorage::GetFloat(key, 0) + 1);
    if (!ShouldLogContext(context)) {
        return;
    }
    TrackingStorage::Flush();
    AnalyticEvent event{std::string(event_name)};
    event.AddString("CurrencyType", GetChestTypeString(chest)).AddFloat("Amount", static_cast<float>(amount));
    AddContext(event, context);
    event.AddFloat("Balance", 0);
    TrackingHelper::AddPlayTime(event);
    AddTotals(event, [&](Change kind) {
        return TrackingStorage::GetFloat(TrackingStorage::GetOverallChestKey(chest, kind), 0);
    });
    TrackingHelper::AddOveralls(event);
    event.Send();
}

void LTECollectableGained(std::string_view collectableId, int count, Context context, std::string_view lteID) {
    CollectableChange(collectableId, count, context, lteID, Change::Gain, "CurrencyGained");
}

void CollectableChange(std::string_view collectableId, int delta, Context context, std::string_view lteID,
                       Change change, std::string_view event_name) {
    const std::string& key = TrackingStorage::GetOverallCollectableKey(collectableId, change);
    // Adds the whole amount, where ChestChange adds one for each call.
    TrackingStorage::SetFloat(key, TrackingStorage::GetFloat(key, 0) + static_cast<float>(delta));
    if (!ShouldLogContext(context)) {
        return;
    }
    TrackingStorage::Flush();
    AnalyticEvent event{std::string(event_name)};
    event.AddString("CurrencyType", "LTE" + std::string(collectableId)).AddFloat("Amount", static_cast<float>(delta));
    AddContext(event, context);
    event.AddFloat("Balance", 0);
    TrackingHelper::AddPlayTime(event);
    if (!lteID.empty()) {
        event.AddString("LTEID", lteID);
    }
    AddTotals(event, [&](Change kind) {
        return TrackingStorage::GetFloat(TrackingStorage::GetOverallCollectableKey(collectableId, kind), 0);
    });
    TrackingHelper::AddOveralls(event);
    event.Send();
}

// Shares its totals with ChestChange, since both use the chest's key, but adds the number of
// rewards. The event names the reward and tier in place of the chest: "Leaderboard_Daily" at tier
// 3 is reported as "Leaderboard_Daily_Tier_3".
void LeaderboardRewardChange(const Chest& chest, int count, int tier, Context context, Change change,
                             std::string_view event_name, std::string_view rewardName, bool flushStorage) {
    const std::string& key = TrackingStorage::GetOverallChestKey(chest, change);
    TrackingStorage::SetFloat(key, TrackingStorage::GetFloat(key, 0) + static_cast<float>(count));
    if (!ShouldLogContext(context)) {
        return;
    }
    // A caller that passes false has to flush by itself once its last change is made.
    if (flushStorage) {
        TrackingStorage::Flush();
    }
    AnalyticEvent event{std::string(event_name)};
    event.AddString("CurrencyType", std::string(rewardName) + "_Tier_" + std::to_string(tier))
        .AddFloat("Amount", static_cast<float>(count));
    AddContext(event, context);
    event.AddFloat("Balance", 0);
    TrackingHelper::AddPlayTime(event);
    AddTotals(event, [&](Change kind) {
        return TrackingStorage::GetFloat(TrackingStorage::GetOverallChestKey(chest, kind), 0);
    });
    TrackingHelper::AddOveralls(event);
    event.Send();
}

// Groups the rewards by tier first, so that each tier sends at most one event: tiers 2, 2 and 5
// become a count of 2 for tier 2 and of 1 for tier 5.
void DailyRewardsGained(const std::vector<LeaderboardDailyReward>& dailyRewards, Context context) {
    std::vector<DailyRewardTrack> tracks;
    for (const LeaderboardDailyReward& reward : dailyRewards) {
        const auto found = std::ranges::find(tracks, reward.Tier, &DailyRewardTrack::Tier);
        if (found != tracks.end()) {
            ++found->Count;
        } else if (reward.GetChest()) {
            // Only a reward with a chest opens a track, because the loop below dereferences the
            // pointer. The track does not own the chest, which has to live until that loop ends.
            tracks.push_back({reward.GetChest().get(), reward.Tier, 1});
        }
    }
    for (const DailyRewardTrack& track : tracks) {
        LeaderboardRewardChange(*track.Chest, track.Count, track.Tier, context, Change::Gain, "CurrencyGained",
                                "Leaderboard_Daily", false);
    }
    // One flush serves all the tiers, and it also covers a reason that is only counted.
    TrackingStorage::Flush();
}

void FinalLeaderboardRewardGained(const Chest& chest, int tier, Context context) {
    LeaderboardRewardChange(chest, 1, tier, context, Change::Gain, "CurrencyGained", "Leaderboard_Weekly", true);
}

} // namespace vusk::game::EconomyTracking
