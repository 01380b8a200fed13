#pragma once

#include <cmath>

namespace vusk::game {

class ISpellCaster;
class SpellDefinition;
class SpellEffectDefinition;

/// The small tests that the whole effect engine shares.
class SpellHelper {
public:
    static constexpr float MIN_MULTIPLIER = 0.001F;

    /// Whether an effect value is more than zero for practical purposes. Every sum of effect values skips the others.
    static bool IsValidMultiplier(float amount) { return std::abs(amount) > MIN_MULTIPLIER; }
    static bool CasterIsDead(const ISpellCaster& caster);
    /// Whether the caster may begin an effect now; a silenced caster may not, whatever the effect.
    static bool CanBeUsedByCaster(const ISpellCaster& caster, const SpellEffectDefinition& effect);
    /// Whether the spell fires by itself: a constant one, or a castable one of a caster that casts for the player.
    static bool IsConstantCast(const ISpellCaster& caster, const SpellDefinition& definition);
};

} // namespace vusk::game
