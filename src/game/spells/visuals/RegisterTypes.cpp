/*
 * Registers the spell visual components with the given type registry, and the animation end
 * behaviour with the engine's state behaviours.
 */
#include "game/spells/visuals/RegisterTypes.h"

#include "engine/animation/StateBehaviours.h"
#include "engine/content/TypeRegistry.h"
#include "game/spells/visuals/SpellAnimationComplete.h"
#include "game/spells/visuals/SpellVisualKinds.h"
#include "game/spells/visuals/SpellVisualsManager.h"

namespace vusk::game {

void RegisterSpellVisualTypes(engine::TypeRegistry& types) {
    types.Add<SpellVisualsManager, SimpleSpellVisual, LoopingSpellVisual, InOutLoopingSpellVisual,
              DamageTriggerLoopingSpellVisual>();
    // SpellVisual looks this behaviour up by name once and keeps the result, so it must be
    // registered before the first visual is killed.
    engine::StateBehaviours::Add<SpellAnimationComplete>();
}

} // namespace vusk::game
