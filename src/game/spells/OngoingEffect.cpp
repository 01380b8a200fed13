/*
 * Turns the raw numbers of an effect row into the values the game applies, and undoes an effect
 * when it ends. A value is first grown by level, then boosted if the caster is an ownable monster
 * and the effect belongs to its passive or stolen spell. `IsMultiplier` judges a row by these
 * final values, not by the raw ones. `Terminate` leaves the registry first and then takes the gold
 * and speed multipliers out of their collections.
 */
#include "game/spells/OngoingEffect.h"

#include "game/collectables/characters/Character.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/SpellScaling.h"

namespace vusk::game {
namespace {

/// The caster as one of the player's monsters, whose passive and stolen spells are boosted; else null.
const Character* OwnableCharacter(const engine::Ref<ISpellCaster>& caster) {
    const auto* character = dynamic_cast<const Character*>(caster.Get());
    return character && character->Definition().CanBeOwned() ? character : nullptr;
}

/// A thief's own passive spell names how much it boosts the spells it steals.
float StealBoost(const Character& thief, int generatorsUponExistence) {
    // The boosts of the passive's two effects compound: levelled values of 0.5 and 0.2 give 1.5 *
    // 1.2 = 1.8. A missing row or an invalid multiplier leaves the boost as it is.
    float boost = 1;
    const SpellDefinition& passive = thief.PassiveSpell().Definition();
    const auto& effects = thief.Tables().spellEffects;
    if (!effects) {
        return boost;
    }
    for (const std::string* id : {&passive.Effect1(), &passive.Effect2()}) {
        const auto row = effects->GetDefinitionByStringId(*id);
        if (row && SpellHelper::IsValidMultiplier(row->StealMultiplier())) {
            boost *= 1 + SpellScaling::LevelledMultiply(row->StealMultiplier(), *row, thief.Level(),
                                                        generatorsUponExistence);
        }
    }
    return boost;
}

} // namespace

float OngoingEffect::LevelledMultiplyNoPassives(float effectValue) const {
    if (!Definition) {
        return 0;
    }
    // Without a caster the value is taken at level 1; an original caster plays no part here.
    const int level = Caster ? Caster->Level() : 1;
    return SpellScaling::LevelledMultiply(effectValue, *Definition, level, GeneratorsUponExistence);
}

float OngoingEffect::LevelledMultiply(float effectValue) const {
    if (!Definition) {
        return 0;
    }
    // Two units can matter for a stolen spell: the level comes from its original caster, the
    // boosts below from `Caster`.
    const ISpellCaster* scaler = OriginalCaster ? OriginalCaster.Get() : Caster.Get();
    const int level = scaler ? scaler->Level() : 1;
    float result = SpellScaling::LevelledMultiply(effectValue, *Definition, level, GeneratorsUponExistence);
    const Character* owner = OwnableCharacter(Caster);
    if (!owner || !SpellDefinition) {
        return result;
    }
    const std::string spellId = SpellDefinition->ID();
    if (owner->PassiveSpell().Definition().ID() == spellId) {
        result *= owner->DetermineGlobalPassiveMultiplier();
    }
    // A levelled value of 10 with a steal boost of 1.5 and a global passive multiplier of 2
    // becomes 30.
    if (owner->StolenSpell().Definition().ID() == spellId) {
        result *= StealBoost(*owner, GeneratorsUponExistence);
        result *= owner->DetermineGlobalPassiveMultiplier();
    }
    return result;
}

bool OngoingEffect::IsMultiplier() const {
    if (!Definition) {
        return false;
    }
    const SpellEffectDefinition& row = *Definition;
    for (const float value : {row.BaseHealthMultiplier(), row.AttackDamageMultiplier(), row.AttackCooldownMultiplier(),
                              row.MovementSpeedMultiplier(), row.TapDamageMultiplier(), row.Curse(), row.SpellShield(),
                              row.GlobalPassiveMultiplier(), row.MissChance()}) {
        if (SpellHelper::IsValidMultiplier(LevelledMultiply(value))) {
            return true;
        }
    }
    // These switches have no value to level, so being set is enough.
    return IsStun || row.Silence() || row.DisableTrap();
}

void OngoingEffect::Terminate() {
    if (Definition) {
        MostRecentSpellEffectId = Definition->ID();
    }
    if (CharacterEffectManager* registry = CharacterEffectManager::Instance()) {
        registry->RemoveOngoingEffect(*this);
    }
    // Clearing the pointer makes a second call skip the removal.
    if (ActiveMultiplierCollection) {
        ActiveMultiplierCollection->Remove(ActiveMultiplier);
        ActiveMultiplier.reset();
        ActiveMultiplierCollection = nullptr;
    }
    if (ActiveSpeedMultiplierCollection) {
        ActiveSpeedMultiplierCollection->Remove(ActiveSpeedMultiplier);
        ActiveSpeedMultiplier.reset();
        ActiveSpeedMultiplierCollection = nullptr;
    }
}

} // namespace vusk::game
