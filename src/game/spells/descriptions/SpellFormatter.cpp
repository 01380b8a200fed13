/*
 * Turns a spell's rows into the text arguments of its description. GetSpellDescription looks up
 * both effect rows, lets FillEffect write four slots for each, adds the cool-down and then formats
 * the text. FillEffect takes its number from GetSpellEffectValue, which reduces a row with
 * possibly several effect kinds to one value at the caster's level. The slot numbers of the
 * SpellValue enumeration tie the code to the placeholders in the texts, so renumbering them
 * changes what existing texts show.
 */
#include "game/spells/descriptions/SpellFormatter.h"

#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/spells/ISpell.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/SpellScaling.h"

#include <array>
#include <cmath>

namespace vusk::game {
namespace {

constexpr double PERCENT = 100;
constexpr double SECONDS_PER_MINUTE = 60;
/// Global passive boosts are shown in steps of a tenth, rounded down.
constexpr double PASSIVE_STEP = 0.1;
/// Keeps a tenth that single precision holds a hair below itself (0.7 as 0.6999999) from dropping a whole step.
constexpr double PASSIVE_STEP_TOLERANCE = 1e-4;

/// The gold that a spell grants is counted from the output of every timed boost, online.
constexpr auto GOLD_GRANT_MULTIPLIERS = static_cast<MultiplierTypes>(
    static_cast<int>(MultiplierTypes::Spell) | static_cast<int>(MultiplierTypes::Trophy) |
    static_cast<int>(MultiplierTypes::Wheel) | static_cast<int>(MultiplierTypes::OnlyOnline));

// Where one effect's four texts go in the argument array, so that FillEffect can serve both
// effects.
struct EffectSlots {
    int formatted;
    int value;
    int duration;
    int delay;
};

constexpr EffectSlots EFFECT1_SLOTS{SpellFormatter::Effect1ValueFormatted, SpellFormatter::Effect1Value,
                                    SpellFormatter::Effect1Duration, SpellFormatter::Effect1Delay};
constexpr EffectSlots EFFECT2_SLOTS{SpellFormatter::Effect2ValueFormatted, SpellFormatter::Effect2Value,
                                    SpellFormatter::Effect2Duration, SpellFormatter::Effect2Delay};

std::string Amount(double amount, int precision) {
    return NumberFormatter::CurrencyToString(amount, precision, true, true);
}

// Writes one effect's four slots and leaves the others alone. A value of 0.25 gives 0.25 in the
// plain slot and 25 in the percentage slot, each then formatted with its own number of decimals.
void FillEffect(const ISpellCaster& caster, const SpellEffectDefinition& effect,
                std::span<FormatArg, SpellFormatter::PARAMETER_COUNT> parameters, const EffectSlots& slots,
                double durationOverride, int precision, int stringPrecision, int stringFormatPrecision,
                int generatorsOverride) {
    const double value = SpellFormatter::GetSpellEffectValue(caster, effect, generatorsOverride);
    // A row with a stun shows its value as a time, in both slots, with the precision used for
    // durations.
    if (effect.StunDurationSeconds() > 0) {
        parameters[slots.value] = TimeFormatter::TimeToString(value, precision);
        parameters[slots.formatted] = TimeFormatter::TimeToString(value * PERCENT, precision);
    } else {
        // The sign is dropped, so -0.3 is formatted as 0.3 and, for the percentage, as 30.
        parameters[slots.value] = Amount(std::abs(value), stringPrecision);
        parameters[slots.formatted] = Amount(std::abs(value) * PERCENT, stringFormatPrecision);
    }
    // An override of 0 counts and shows a duration of zero; -1 falls back to the row's duration at
    // the caster's level.
    const double duration = durationOverride > -1
                                ? durationOverride
                                : static_cast<double>(SpellScaling::LevelledDuration(effect, caster.Level()));
    parameters[slots.duration] = TimeFormatter::TimeToString(duration, precision);
    parameters[slots.delay] = TimeFormatter::TimeToString(effect.DelaySeconds(), precision);
}

// Null without a character manager; the caller then leaves every effect slot empty.
std::shared_ptr<const SpellEffectDatabase> EffectTable() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return characters ? characters->Tables()->spellEffects : nullptr;
}

/// The passive of an ownable monster boosts the effects of its own passive spell.
bool IsBoostedByPassive(const ISpellCaster& caster, const SpellEffectDefinition& effect) {
    // Casters that are not characters, and characters that cannot be owned, get no boost.
    const auto* character = dynamic_cast<const Character*>(&caster);
    if (!character || !character->Definition().CanBeOwned()) {
        return false;
    }
    // The effect is matched by its ID against both effects of the passive spell, so the result
    // does not depend on which spell is being described.
    const SpellDefinition& passive = character->PassiveSpell().Definition();
    const std::string id = effect.ID();
    return id == passive.Effect1() || id == passive.Effect2();
}

} // namespace

std::string SpellFormatter::GetSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                                std::string_view format, double durationOverride, int precision,
                                                int stringPrecision, int stringFormatPrecision, int generatorsOverride,
                                                bool isRozoruradiArtifact) {
    if (!spellDefinition) {
        return "-";
    }
    // Empty slots, of an effect that has no row, show as nothing.
    std::array<FormatArg, PARAMETER_COUNT> parameters;
    if (const auto effects = EffectTable()) {
        if (const auto effect1 = effects->GetDefinitionByStringId(spellDefinition->Effect1())) {
            FillSpellEffect1Parameters(caster, *effect1, parameters, durationOverride, precision, stringPrecision,
                                       stringFormatPrecision, generatorsOverride);
        }
        if (const auto effect2 = effects->GetDefinitionByStringId(spellDefinition->Effect2())) {
            FillSpellEffect2Parameters(caster, *effect2, parameters, durationOverride, precision, stringPrecision,
                                       stringFormatPrecision, generatorsOverride);
        }
    }
    const double cooldown = spellDefinition->CooldownSeconds();
    // A cool-down of 120 s leaves no remainder and is shown without decimals, while 90 s leaves 30
    // and keeps `precision`.
    const bool wholeMinutes = std::fmod(cooldown, SECONDS_PER_MINUTE) == 0;
    parameters[SpellCooldown] = TimeFormatter::TimeToString(cooldown, wholeMinutes ? 0 : precision);
    // This must follow the filling of the first effect, which writes the same slot and would
    // otherwise replace the list of locations.
    if (isRozoruradiArtifact) {
        parameters[Effect1Value] = ReachedLocations(caster.Level());
    }
    try {
        return FormatList(Culture::Invariant(), format, parameters);
    } catch (const FormatError&) {
        // Only format errors end here; any other exception reaches the caller.
        return std::string(format);
    }
}

void SpellFormatter::FillSpellEffect1Parameters(const ISpellCaster& caster, const SpellEffectDefinition& spellEffect,
                                                std::span<FormatArg, PARAMETER_COUNT> parameters,
                                                double durationOverride, int precision, int stringPrecision,
                                                int stringFormatPrecision, int generatorsOverride) {
    FillEffect(caster, spellEffect, parameters, EFFECT1_SLOTS, durationOverride, precision, stringPrecision,
               stringFormatPrecision, generatorsOverride);
}

void SpellFormatter::FillSpellEffect2Parameters(const ISpellCaster& caster, const SpellEffectDefinition& spellEffect,
                                                std::span<FormatArg, PARAMETER_COUNT> parameters,
                                                double durationOverride, int precision, int stringPrecision,
                                                int stringFormatPrecision, int generatorsOverride) {
    FillEffect(caster, spellEffect, parameters, EFFECT2_SLOTS, durationOverride, precision, stringPrecision,
               stringFormatPrecision, generatorsOverride);
}

// The checks run in a fixed order and each one that applies overwrites the value before it, so
// their order is the precedence. A row with both a heal and a miss chance shows the miss chance.
// Moving a block changes the number shown for rows that set several kinds. A row that sets none of
// them gives 0.
double SpellFormatter::GetSpellEffectValue(const ISpellCaster& caster, const SpellEffectDefinition& definition,
                                           int generatorsOverride) {
    // Applies the caster's level and the number of rooms; each kind but the steal goes through it.
    const auto levelled = [&](float value) {
        return static_cast<double>(
            SpellScaling::LevelledMultiply(value, definition, caster.Level(), generatorsOverride));
    };
    const auto valid = [](float value) { return SpellHelper::IsValidMultiplier(value); };

    double value = 0;
    if (valid(definition.Heal())) {
        // The row holds a share of maximum health: a levelled 0.2 with 500 health shows 100.
        value = levelled(definition.Heal()) * caster.MaxHealth();
    }
    if (valid(definition.Nuke())) {
        // Nukes are counted from the caster's minimum damage, so the text gives the lower end.
        value = levelled(definition.Nuke()) * caster.DetermineMinDamage();
    }
    if (valid(definition.StunDurationSeconds())) {
        value = levelled(definition.StunDurationSeconds());
    }
    if (valid(definition.PushDistance())) {
        value = levelled(definition.PushDistance());
    }
    if (valid(definition.GenerateGoldSeconds())) {
        const auto generators = CurrencyGeneratorManager::Instance();
        // Without a generator manager the rate is 0, and the grant is shown as 0. Otherwise a rate
        // of 50 per second and 60 levelled seconds give 3000.
        const double perSecond =
            generators ? generators->CalculateTotalMultipliedOutputPerSecond(GOLD_GRANT_MULTIPLIERS) : 0;
        value = perSecond * levelled(definition.GenerateGoldSeconds());
    }
    // The last valid factor in this list wins: with both a health and a movement factor set, the
    // movement factor is shown.
    for (const float factor :
         {definition.BaseHealthMultiplier(), definition.AttackDamageMultiplier(), definition.AttackCooldownMultiplier(),
          definition.TapDamageMultiplier(), definition.GoldProductionMultiplier(),
          definition.GoldProductionSpeedMultiplier(), definition.MovementSpeedMultiplier()}) {
        if (valid(factor)) {
            value = levelled(factor);
        }
    }
    // This bonus counts when it is above zero, without the multiplier check that the other kinds
    // go through.
    if (definition.DungeonDollarBonusIncrease() > 0) {
        value = levelled(definition.DungeonDollarBonusIncrease());
    }
    if (valid(definition.Curse())) {
        value = levelled(definition.Curse());
    }
    if (valid(definition.MissChance())) {
        value = levelled(definition.MissChance());
    }
    if (valid(definition.GlobalPassiveMultiplier())) {
        const double boost = levelled(definition.GlobalPassiveMultiplier());
        // A boost of 0.75 makes 7.5 steps, floored to 7, and gives 0.7. A boost of 0.6999999 makes
        // 6.999999 steps, which the tolerance lifts just past 7, so it gives 0.7 too. The early
        // return keeps the steal and the passive boost below from touching this value.
        return std::floor(boost / PASSIVE_STEP + PASSIVE_STEP_TOLERANCE) * PASSIVE_STEP;
    }
    if (valid(definition.StealMultiplier())) {
        // Taken straight from the row, without level or room scaling.
        value = definition.StealMultiplier();
    }
    if (IsBoostedByPassive(caster, definition)) {
        // The cast cannot fail here, since IsBoostedByPassive has already made the same one.
        const auto* character = dynamic_cast<const Character*>(&caster);
        value *= character->DetermineGlobalPassiveMultiplier();
    }
    return value;
}

// Every second level adds a location. Levels 1 and 2 give "1", levels 3 and 4 give "1, 2", and
// level 5 gives (5 - 1) / 2 + 1 = 3, so "1, 2, 3". The list has no upper limit of its own.
std::string SpellFormatter::ReachedLocations(int level) {
    std::string locations = "1";
    if (level >= 3) {
        for (int location = 2; location <= (level - 1) / 2 + 1; ++location) {
            locations += ", " + std::to_string(location);
        }
    }
    return locations;
}

} // namespace vusk::game
