#pragma once

namespace vusk::game {

class SpellEffectDefinition;

/// How effect values and durations grow with the level of their caster. All in single precision, as balanced.
class SpellScaling {
public:
    /// The row's duration × (1 + its per-level growth × (level − 1)).
    static float LevelledDuration(const SpellEffectDefinition& effect, int casterLevel);
    /// The factor (or, for exponential scaling, the power) that the caster's level gives the row's values.
    static float CalculateLevelMultiplier(const SpellEffectDefinition& effect, int casterLevel);
    static float LevelledMultiply(float effectValue, float multiplierValue, bool usingExponentialScaling);
    /// The value as the level and, for a row that grows with rooms, the rooms owned make it. A negative room count
    /// stands for the rooms owned now.
    static float LevelledMultiply(float effectValue, const SpellEffectDefinition& effect, int casterLevel,
                                  int generatorsUponExistence);
};

} // namespace vusk::game
