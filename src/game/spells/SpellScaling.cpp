/*
 * Turns the numbers of an effect row into values for a caster's level. LevelledMultiply takes its
 * multiplier from CalculateLevelMultiplier, applies it as a factor or a power, and then multiplies
 * by rooms where the row asks for it; durations are levelled separately.
 */
#include "game/spells/SpellScaling.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/spells/SpellEffectDefinition.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

// A duration of 10 seconds with 0.1 per level gives 10 at level 1 and 12 at level 3.
float SpellScaling::LevelledDuration(const SpellEffectDefinition& effect, int casterLevel) {
    return effect.DurationSeconds() * (effect.PerLevelDurationMultiplier() * static_cast<float>(casterLevel - 1) + 1);
}

float SpellScaling::CalculateLevelMultiplier(const SpellEffectDefinition& effect, int casterLevel) {
    if (!effect.CustomScaleId().empty()) {
        // A curve written out level by level; a level it does not reach, or a curve that is not there, gives 0.
        const auto characters = ManagerCollection::Get<CharacterManager>();
        const ScaleDatabase* scales = characters ? characters->Tables()->scales.get() : nullptr;
        const auto row = scales ? scales->GetDefinitionByStringId(effect.CustomScaleId(), true) : nullptr;
        if (!row || casterLevel < 0 || static_cast<std::size_t>(casterLevel) >= row->Scale().size()) {
            return 0;
        }
        // The level is the index itself, so level 1 reads the second entry.
        return row->Scale()[static_cast<std::size_t>(casterLevel)];
    }
    // This form has no offset for level 1: 0.5 gives 0.5 at level 1 and 2 at level 4.
    if (effect.PerLevelEffectExponent() > 0) {
        return effect.PerLevelEffectExponent() * static_cast<float>(casterLevel);
    }
    // Level 1 gives exactly 1; with 0.2 per level, level 6 gives 2.
    return effect.PerLevelEffectMultiplier() * static_cast<float>(casterLevel - 1) + 1;
}

// A value of 3 with a multiplier of 2 gives 9 as a power and 6 as a factor.
float SpellScaling::LevelledMultiply(float effectValue, float multiplierValue, bool usingExponentialScaling) {
    return usingExponentialScaling ? std::pow(effectValue, multiplierValue) : effectValue * multiplierValue;
}

float SpellScaling::LevelledMultiply(float effectValue, const SpellEffectDefinition& effect, int casterLevel,
                                     int generatorsUponExistence) {
    const float multiplier = CalculateLevelMultiplier(effect, casterLevel);
    float value = LevelledMultiply(effectValue, multiplier, effect.IsUsingExponentialScaling());
    if (effect.IsRoomScaling()) {
        int rooms = generatorsUponExistence;
        // A negative count asks for the rooms unlocked now. The floor of 1 below keeps a count of
        // 0 from wiping out the value; 4 with 3 rooms gives 12.
        if (rooms < 0) {
            const auto generators = CurrencyGeneratorManager::Instance();
            rooms = generators ? generators->GeneratorsUnlocked() : 1;
        }
        value *= static_cast<float>(std::max(rooms, 1));
    }
    return value;
}

} // namespace vusk::game
