/*
 * Turns a span of the dungeon's gold output into an immediate payment to the player. Both forms of
 * TryApplyEffect check the effect with IsOn and then share Pay, which works out the sum, adds it
 * to the gold and shows it. The form for one target serves the ticks of ailments.
 */
#include "game/spells/effects/GenerateGoldEffect.h"

#include "game/analytics/EconomyTracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Wallet.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellTargetingLogic.h"
#include "game/spells/effects/EffectVisuals.h"

namespace vusk::game {
namespace {

// Pay reads the definition without a check of its own, so both entry points must pass through here
// first.
bool IsOn(const OngoingEffect& effect) {
    return effect.Definition && effect.Definition->GenerateGoldSeconds() > 0 && effect.Caster &&
           effect.Caster->Team() == Teams::Player;
}

/// Pays `times` the levelled seconds of output, and shows it on `shownOn`.
void Pay(const OngoingEffect& effect, double times, ISpellTarget* shownOn) {
    const auto generators = CurrencyGeneratorManager::Instance();
    if (!generators) {
        return;
    }
    const double rate = generators->CalculateTotalMultipliedOutputPerSecond(GenerateGoldEffect::MultiplierFilter());
    // A rate of 50 per second, 3 targets and 60 levelled seconds pay 9000.
    const double gold = rate * times * effect.LevelledMultiply(effect.Definition->GenerateGoldSeconds());
    // Written as a negation so that a NaN is turned away along with zero and negative sums.
    if (!(gold > 0)) {
        return;
    }
    generators->Gold().Add(gold, EconomyTracking::Context::Monster_Spells);
    SpawnEffectVisuals(effect, shownOn, SpellVisualTriggers::GoldGain,
                       NumberFormatter::CurrencyToString(gold, 2, true));
}

} // namespace

// SpellFormatter counts the same four kinds for its texts; the two sets must stay alike for the
// description to match the payment.
MultiplierTypes GenerateGoldEffect::MultiplierFilter() {
    return MultiplierTypes::Spell | MultiplierTypes::Trophy | MultiplierTypes::Wheel | MultiplierTypes::OnlyOnline;
}

void GenerateGoldEffect::TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets) {
    if (!IsOn(effect)) {
        return;
    }
    // A spell aimed at the rooms picks nobody and pays once.
    const int count = targets.Count();
    // The cast gives null for a caster that is not itself a target.
    ISpellTarget* shownOn = count > 0 ? targets.Item(0) : dynamic_cast<ISpellTarget*>(effect.Caster.Get());
    Pay(effect, count > 0 ? count : 1, shownOn);
}

void GenerateGoldEffect::TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target) {
    if (IsOn(effect)) {
        Pay(effect, 1, target);
    }
}

} // namespace vusk::game
