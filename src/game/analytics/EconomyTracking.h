#pragma once

#include "game/profile/Currency.h"

#include <vector>

namespace vusk::game {
class Chest;
struct LeaderboardDailyReward;
} // namespace vusk::game

/// Reports where currencies come from and where they go.
namespace vusk::game::EconomyTracking {

/// The reason that is given with every change of a currency and every chest.
VUSK_ENUM(Context, Debug, Raid_Steal, Prestige_Event, Relic_Purchase, Relic_Upgrade, Collection_Chest_Purchase,
          Chest_Open, Monster_Spells, Location_Unlock, Room_Unlock, Room_Upgrade, Room, Monster_Leveling, Courier, IAP,
          Missions, Quick_Revive, Start_Raid, Gold_to_Gem_Conversion, PvP_Attack, PvP_Defence, PvP_Event, AI_Defence,
          Free_Chest, Store_Chest_Purchase, Inbox, NUF, Energy_Reset, Energy_Bonus, PvP_Key_Chest, PvP_Key_Bonus,
          Quick_RechargeTrap, Gem_to_Keys_Conversion, FOMO, FOMO_Purchase, Calendar_Reward, Poison_Use,
          Gems_to_Poison_Conversion, LeaderboardChest, Gems_to_Wheel_Conversion, Gems_to_Bat_Conversion,
          Monthly_Card_Inbox_Message, Offerwall, PVEPointsCurrency, RozoruRadiAssault_Entry, RozoruRadiAssault_Continue,
          RozoruRadiAssault_Revive, RozoruRadiAssault_Revive_All, RozoruRadiAssault_Reward,
          RozoruRadiAssault_Milestone);

/// `balance` is that after the change, and `lteID` names the limited-time event, if any.
void CurrencyGained(Currency currency, double amount, double balance, Context context, std::string_view lteID);
void CurrencySpent(Currency currency, double amount, double balance, Context context, std::string_view lteID);

/// `amount` chests of the chest's row were gained.
void ChestGained(std::string_view chestId, int amount, Context context);
/// The chests of a run of daily leaderboard rewards, counted by tier.
void DailyRewardsGained(const std::vector<LeaderboardDailyReward>& dailyRewards, Context context);
/// The chest that a finished leaderboard event paid for the final rank's tier.
void FinalLeaderboardRewardGained(const Chest& chest, int tier, Context context);
/// A collectable that a limited-time event featured came out of a chest.
void LTECollectableGained(std::string_view collectableId, int count, Context context, std::string_view lteID);

} // namespace vusk::game::EconomyTracking
