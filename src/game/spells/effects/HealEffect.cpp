/*
 * Heals living targets by a share of the caster's maximum health. Both entry points take the
 * amount from HealAmount and hand it to Mend, which skips the dead, heals and shows the number.
 * The caster and the levelled value alone set the amount, so one application heals every picked
 * target equally.
 */
#include "game/spells/effects/HealEffect.h"

#include "game/app/format/NumberFormatter.h"
#include "game/spells/DamageInfo.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellTargetingLogic.h"
#include "game/spells/effects/EffectVisuals.h"

#include <cmath>

namespace vusk::game {
namespace {

/// The caster's maximum health times the levelled value, rounded down; 0 when the effect does not heal.
int HealAmount(const OngoingEffect& effect) {
    if (!effect.Definition || effect.Definition->Heal() <= 0 || !effect.Caster) {
        return 0;
    }
    // The floor comes after both factors: a levelled 0.15 of 333 health is 49.95 and heals 49.
    return static_cast<int>(std::floor(effect.LevelledMultiply(effect.Definition->Heal()) *
                                       static_cast<float>(effect.Caster->MaxHealth())));
}

void Mend(const OngoingEffect& effect, ISpellTarget& target, int amount) {
    if (!target.IsAlive()) {
        return;
    }
    target.Heal(DamageInfo(amount, DamageType::Heal));
    SpawnEffectVisuals(effect, &target, SpellVisualTriggers::Heal, NumberFormatter::ToStringStandard(amount));
}

} // namespace

void HealEffect::TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets) {
    const int amount = HealAmount(effect);
    // A positive share can still round down to 0, for example 0.01 of 50 health; then not even a
    // visual appears.
    if (amount == 0) {
        return;
    }
    const auto picked = targets.AllTargets();
    for (const auto& target : picked) {
        if (target) {
            Mend(effect, *target, amount);
        }
    }
}

void HealEffect::TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target) {
    const int amount = HealAmount(effect);
    if (amount != 0 && target) {
        Mend(effect, *target, amount);
    }
}

} // namespace vusk::game
