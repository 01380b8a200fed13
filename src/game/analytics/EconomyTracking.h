#pragma once

#include "game/analytics/EconomyTrackingContext.h"
#include "game/analytics/TrackingStorage.h"
#include "game/profile/Currency.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game {
class Chest;
struct LeaderboardDailyReward;
} // namespace vusk::game

/// Reports where currencies come from and where they go, with the reason for each change, and keeps the running
/// totals of what was gained and spent. Gold is not reported: the wallets leave it out.
namespace vusk::game::EconomyTracking {

/// The last real-money purchase, set as its goods are granted.
std::string& LastIAPId();
/// The collectable that the raid-key store is selling, set before it spends.
std::string& AdditionalContextId();

/// `balance` is that after the change, and `lteID` names the limited-time event, if any. Nothing for no change.
void CurrencyGained(Currency currency, double delta, double balance, Context context, std::string_view lteID);
void CurrencySpent(Currency currency, double delta, double balance, Context context, std::string_view lteID);

/// The chest's contents, each reported once however often the chest is.
void ChestGained(const Chest& chest, int amont, Context context);
/// The daily tournament rewards of one tier: the chest of the first of them, and how many there were.
struct DailyRewardTrack {
    const game::Chest* Chest = nullptr;
    int Tier = 0;
    int Count = 0;
};

/// The chests of a run of daily tournament rewards, counted by tier.
void DailyRewardsGained(const std::vector<LeaderboardDailyReward>& dailyRewards, Context context);
void FinalLeaderboardRewardGained(const Chest& chest, int tier, Context context);
/// A collectable that a limited-time event featured.
void LTECollectableGained(std::string_view collectableId, int count, Context context, std::string_view lteID);
inline void LTECollectableGained(std::string_view collectableId, Context context, std::string_view lteID) {
    LTECollectableGained(collectableId, 1, context, lteID);
}

std::string GetContextString(Context context);
std::string GetCurrencyTypeString(Currency currency);
std::string GetChestTypeString(const Chest& chest);
/// False for the reasons that change so often that they are only counted.
bool ShouldLogContext(Context context);

void CurrencyChange(Currency currency, double delta, double balance, Context context, std::string_view lteID,
                    TrackingStorage::CurrencyChange change, std::string_view event_name);
void ChestChange(const Chest& chest, int amount, Context context, TrackingStorage::CurrencyChange change,
                 std::string_view event_name);
void CollectableChange(std::string_view collectableId, int delta, Context context, std::string_view lteID,
                       TrackingStorage::CurrencyChange change, std::string_view event_name);
void LeaderboardRewardChange(const Chest& chest, int count, int tier, Context context,
                             TrackingStorage::CurrencyChange change, std::string_view event_name,
                             std::string_view rewardName, bool flushStorage);

} // namespace vusk::game::EconomyTracking
