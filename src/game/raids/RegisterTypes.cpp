/*
 * Enters the raid types in the engine's type registry through a single function. The types it
 * lists include managers, views of units and projectiles, and the pooled UI.
 */
#include "game/raids/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/raids/AuditManager.h"
#include "game/raids/DamageNumbersManager.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidProjectile.h"
#include "game/raids/RaidProjectileImpact.h"
#include "game/raids/RaidRewardManager.h"
#include "game/raids/RaidTimerButton.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/RaiderUIManager.h"
#include "game/raids/TapDamageAnimator.h"
#include "game/raids/TapDamageManager.h"

namespace vusk::game {

void RegisterRaidsTypes(engine::TypeRegistry& types) {
    // The three calls only group the types: managers and tap or damage displays here, then the
    // units and projectiles, then the health UI and its pools. A new raid type that the registry
    // must know belongs in one of these lists.
    types.Add<RaidManager, AuditManager, RaidRewardManager, RaidTimerButton, RaidLocators, TapDamageManager,
              TapDamageAnimator, DamageNumberUI::DamageNumbers, DamageNumberUI::DamageNumbersContainer,
              DamageNumberUI::DamageNumberPool, DamageNumberUI::DamageNumbersManager>();
    types.Add<EnvironmentRaidManager, RaidAttacker, RaidDefender, RaidTrap, RaidProjectile, RaidProjectileImpact>();
    types.Add<RaiderUIManager, RaiderUI, RaiderHealthUI, RaiderUIPool, TrapUI, TrapHealthUI, TrapUIPool>();
}

} // namespace vusk::game
