/*
 * Adds the component classes of prestige, player level, energy, stars and the supercharger to the
 * type registry that the caller passes in. The calls are grouped by feature, with the managers
 * first and the views after them. The function keeps no state of its own, so a new class of these
 * features needs its header included above and its name in one of the Add lists.
 */
#include "game/economy/RegisterProgressionTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/energy/views/EnergyBonusPopup.h"
#include "game/economy/energy/views/EnergyDisplay.h"
#include "game/economy/energy/views/EnergyPurchasePopup.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelDetailsPopulator.h"
#include "game/economy/level/views/PlayerLevelPerkListItem.h"
#include "game/economy/level/views/PlayerLevelPopup.h"
#include "game/economy/level/views/PlayerLevelUpPopup.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/economy/prestige/views/PrestigeSequenceLoader.h"
#include "game/economy/stars/StarManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/economy/supercharger/views/IVIDisplay.h"
#include "game/economy/supercharger/views/IVIWheelAnimationController.h"
#include "game/economy/supercharger/views/SuperChargerPopup.h"

namespace vusk::game {

void RegisterProgressionTypes(engine::TypeRegistry& types) {
    types.Add<PrestigeManager, PlayerLevel, EnergyManager, StarManager, SuperChargerManager>();
    types.Add<PrestigeMenuScreen, PrestigeSequenceLoader>();
    types.Add<EnergyDisplay, EnergyPurchasePopup, EnergyBonusPopup>();
    // PlayerLevelPerkListPopulator has no header of its own name above; its declaration arrives
    // through one of the included ones.
    types.Add<PlayerLevelDetailsPopulator, PlayerLevelPerkListItem, PlayerLevelPerkListPopulator, PlayerLevelPopup>();
    types.Add<PlayerLevelUpPopup, ExpGainedPopup>();
    types.Add<SuperChargerPopup, IVIWheelAnimationController, IVIDisplay>();
}

} // namespace vusk::game
