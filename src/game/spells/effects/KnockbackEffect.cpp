/*
 * Pushes targets back by a levelled distance. IsOn decides whether the effect pushes at all, and
 * Push then turns the table's units into rooms, moves the target and plays the visual.
 */
#include "game/spells/effects/KnockbackEffect.h"

#include "game/collectables/characters/Character.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellTargetingLogic.h"
#include "game/spells/effects/EffectVisuals.h"

namespace vusk::game {
namespace {

bool IsOn(const OngoingEffect& effect) {
    return effect.Definition && effect.Definition->PushDistance() > 0;
}

// Reads the definition unchecked, so call it only after IsOn has returned true. With 100 units to
// a room, a levelled 150 pushes by 1.5 rooms.
void Push(const OngoingEffect& effect, ISpellTarget& target) {
    target.Knockback(effect.LevelledMultiply(effect.Definition->PushDistance()) / Character::DISTANCE_UNITS_PER_ROOM);
    SpawnEffectVisuals(effect, &target, SpellVisualTriggers::Knockback);
}

} // namespace

void KnockbackEffect::TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets) {
    if (!IsOn(effect)) {
        return;
    }
    const auto picked = targets.AllTargets();
    for (const auto& target : picked) {
        if (target) {
            Push(effect, *target);
        }
    }
}

void KnockbackEffect::TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target) {
    if (IsOn(effect) && target) {
        Push(effect, *target);
    }
}

} // namespace vusk::game
