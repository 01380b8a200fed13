#include "game/spells/effects/NukeEffect.h"

#include "game/app/format/NumberFormatter.h"
#include "game/spells/DamageInfo.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellTargetingLogic.h"
#include "game/spells/effects/EffectVisuals.h"

#include <cmath>

namespace vusk::game {
namespace {

bool IsOn(const OngoingEffect& effect) {
    return effect.Definition && effect.Definition->Nuke() > 0 && effect.Caster;
}

/// One attack roll of the caster, with its modifiers, times the levelled value; rounded down.
int RollAmount(const OngoingEffect& effect) {
    ISpellCaster& caster = *effect.Caster;
    const float roll = caster.ModifyAttackDamage(static_cast<float>(caster.GenerateRandomUnmodifiedAttackDamage()));
    return static_cast<int>(std::floor(effect.LevelledMultiply(effect.Definition->Nuke()) * roll));
}

void Strike(const OngoingEffect& effect, ISpellTarget& target, int amount) {
    target.Damage(DamageInfo(amount, DamageType::Spell));
    SpawnEffectVisuals(effect, &target, SpellVisualTriggers::Nuke, NumberFormatter::ToStringStandard(amount));
}

} // namespace

void NukeEffect::TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets) {
    if (!IsOn(effect)) {
        return;
    }
    const int amount = RollAmount(effect);
    // A copy: a blow may wake hooks that pick targets for this very spell again.
    const auto picked = targets.AllTargets();
    for (const auto& target : picked) {
        if (target) {
            Strike(effect, *target, amount);
        }
    }
}

void NukeEffect::TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target) {
    if (IsOn(effect) && target) {
        Strike(effect, *target, RollAmount(effect));
    }
}

} // namespace vusk::game
