/*
 * Adds the components of the chest and reward code to the engine's type registry, from managers
 * and the visuals database to the views of the opening screen and the populators. The types are
 * template arguments, so each needs its header included above before it can be listed.
 */
#include "game/rewards/chests/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/rewards/chests/RaidChestManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/chests/views/ChestAnimatorEvents.h"
#include "game/rewards/chests/views/ChestImagePopulator.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/rewards/chests/views/ChestOpenCards.h"
#include "game/rewards/chests/views/ChestOpenClips.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"
#include "game/rewards/chests/views/ChestOpenSummary.h"
#include "game/rewards/chests/views/CollectionRarityPopulator.h"
#include "game/rewards/chests/views/FreeChestPopulator.h"
#include "game/rewards/chests/views/GachaLimitPopulator.h"
#include "game/rewards/chests/views/MonsterChest.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
#include "game/rewards/chests/views/RaidChestPopulator.h"

namespace vusk::game {

// Row and value types such as FreeChestDefinition and ChestSpriteDefinition are not listed,
// although they have a Describe of their own.
void RegisterChestTypes(engine::TypeRegistry& types) {
    types.Add<RewardManager, ChestManager, ChestVisualsDatabase, ChestCapManager, ChestRewardManager>();
    types.Add<ChestOpenScreen, ChestAnimatorEvents, ChestOpenClips, ChestOpenSummary>();
    types.Add<ChestOpenCollectableCell, ChestOpenMonsterCell, ChestOpenTrapCell, ChestOpenSpellCardCell>();
    types.Add<ChestOpenCollectableCard, ChestOpenMonster, ChestOpenTrap, ChestOpenSpellCard, ChestOpenPet>();
    // Neither of these declares a Describe: their tables come through LoadData and their progress
    // through the profile.
    types.Add<FreeChestManager, RaidChestManager>();
    types.Add<ChestInfoPopup, ChestImagePopulator, MonsterChestRarity, MonsterChest, GachaLimitPopulator,
              FreeChestPopulator, RaidChestPopulator, CollectionRarityPopulator>();
}

} // namespace vusk::game
