/*
 * Makes the raid visuals known to the engine under two separate registries: components go into the
 * one passed in, the state behaviour into the engine's shared one. A new component or behaviour in
 * this folder belongs in the matching call.
 */
#include "game/raids/visuals/RegisterTypes.h"

#include "engine/animation/StateBehaviours.h"
#include "engine/content/TypeRegistry.h"
#include "game/raids/visuals/CharacterAnimEvent.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterAttackAnimationComplete.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "game/raids/visuals/ProjectileSpriteOffsetter.h"
#include "game/raids/visuals/ProjectileVisualComponents.h"
#include "game/raids/visuals/TrapAnimEvent.h"

namespace vusk::game {

void RegisterRaidVisualTypes(engine::TypeRegistry& types) {
    types.Add<CharacterAnimator, CharacterBounds, CharacterLocators, CharacterAnimEvent, ProjectileVisualComponents,
              ProjectileSpriteOffsetter, TrapAnimEvent>();
    // StateBehaviours is reached statically, not through `types`; its Find looks behaviours up by
    // name.
    engine::StateBehaviours::Add<CharacterAttackAnimationComplete>();
}

} // namespace vusk::game
