#pragma once

#include "base/Format.h"

#include <span>

namespace vusk::game {

class ISpellCaster;
class SpellDefinition;
class SpellEffectDefinition;

/// Fills the numbered placeholders of a spell's description with the numbers one caster would give the spell now:
/// each effect's value (levelled, scaled by rooms and boosted by the caster's passive, as the running effect would
/// be), its duration and delay, and the spell's cool-down. Keeps no state. The effect rows come from the character
/// manager's tables; without them, or without a row, that effect's placeholders show nothing.
class SpellFormatter {
public:
    /// The placeholders of a description text, by their number.
    enum SpellValue {
        /// The first effect's value as a percentage, that is × 100.
        Effect1ValueFormatted = 0,
        Effect1Value = 1,
        Effect1Duration = 2,
        Effect1Delay = 3,
        Effect2ValueFormatted = 4,
        Effect2Value = 5,
        Effect2Duration = 6,
        Effect2Delay = 7,
        SpellCooldown = 8,
        Count = 9,
    };
    static constexpr int PARAMETER_COUNT = Count;

    /// `format` with the spell's numbers put in; "-" without a spell. `durationOverride` above -1 stands in for the
    /// effects' own durations; `precision` is the number of decimals of durations, `stringPrecision` and
    /// `stringFormatPrecision` those of the plain and of the percentage value; `generatorsOverride` is the number of
    /// rooms for values that grow with rooms, -1 for the rooms owned now. A relic's description names the locations
    /// that its spell reaches at the caster's level in place of the first effect's plain value. A text whose
    /// placeholders do not suit comes back as it is.
    static std::string GetSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                           std::string_view format, double durationOverride, int precision,
                                           int stringPrecision, int stringFormatPrecision, int generatorsOverride,
                                           bool isRozoruradiArtifact);

    /// Fill the four slots of the first or of the second effect.
    static void FillSpellEffect1Parameters(const ISpellCaster& caster, const SpellEffectDefinition& spellEffect,
                                           std::span<FormatArg, PARAMETER_COUNT> parameters, double durationOverride,
                                           int precision, int stringPrecision, int stringFormatPrecision,
                                           int generatorsOverride);
    static void FillSpellEffect2Parameters(const ISpellCaster& caster, const SpellEffectDefinition& spellEffect,
                                           std::span<FormatArg, PARAMETER_COUNT> parameters, double durationOverride,
                                           int precision, int stringPrecision, int stringFormatPrecision,
                                           int generatorsOverride);

    /// The one value that a description shows for an effect: the last of its kinds that the row sets, as the
    /// caster would apply it. Heals are in health, nukes in damage, stuns and pushes in their own units, gold grants
    /// in gold, and everything else a factor.
    static double GetSpellEffectValue(const ISpellCaster& caster, const SpellEffectDefinition& definition,
                                      int generatorsOverride);

    /// The location numbers, from 1, that a spell of that level reaching several locations touches: "1, 2, 3".
    static std::string ReachedLocations(int level);
};

} // namespace vusk::game
