#pragma once

#include "base/Enum.h"

namespace vusk::game::EconomyTracking {

/// The reason that is given with every change of a currency and every chest or collectable gained. The numbers are
/// reported, so they never change.
VUSK_ENUM(Context, Debug, Raid_Steal, Prestige_Event, Relic_Purchase, Relic_Upgrade, Collection_Chest_Purchase,
          Chest_Open, Monster_Spells, Location_Unlock, Room_Unlock, Room_Upgrade, Room, Monster_Leveling, Courier, IAP,
          Missions, Quick_Revive, Start_Raid, Gold_to_Gem_Conversion, PvP_Attack, PvP_Defence, PvP_Event, AI_Defence,
          Free_Chest, Store_Chest_Purchase, Inbox, NUF, Energy_Reset, Energy_Bonus, PvP_Key_Chest, PvP_Key_Bonus,
          Quick_RechargeTrap, Gem_to_Keys_Conversion, FOMO, FOMO_Purchase, Calendar_Reward, Poison_Use,
          Gems_to_Poison_Conversion, LeaderboardChest, Gems_to_Wheel_Conversion, Gems_to_Bat_Conversion,
          Monthly_Card_Inbox_Message, Offerwall, PVEPointsCurrency, RozoruRadiAssault_Entry, RozoruRadiAssault_Continue,
          RozoruRadiAssault_Revive, RozoruRadiAssault_Revive_All, RozoruRadiAssault_Reward,
          RozoruRadiAssault_Milestone);

} // namespace vusk::game::EconomyTracking
