/*
 * Puts a stun on one target as an ongoing effect and plays its visuals.
 */
#include "game/spells/effects/StunEffect.h"

#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/effects/EffectVisuals.h"

namespace vusk::game {

void StunEffect::TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target) {
    if (!effect.Definition || effect.Definition->StunDurationSeconds() <= 0 || !target) {
        return;
    }
    // Visuals follow only when the target takes the effect on; the second one is spawned without a
    // target.
    if (target->AddOngoingEffect(effect)) {
        SpawnEffectVisuals(effect, target, SpellVisualTriggers::ApplyEffect);
        SpawnEffectVisuals(effect, nullptr, SpellVisualTriggers::ApplyEffect_Once);
    }
}

} // namespace vusk::game
