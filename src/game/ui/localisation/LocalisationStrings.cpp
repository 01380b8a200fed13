/*
 * Builds the keys under which texts are looked up, and some finished texts. Most functions only
 * put an id or number into a key pattern and leave the translating to the caller. The full chest
 * name, the daily reward chests and the spell descriptions come back translated. Spell
 * descriptions go through SpellFormatter, which gets the caster, the translated pattern, the
 * duration and three precisions; the wrappers differ in how they fill these places.
 */
#include "game/ui/localisation/LocalisationStrings.h"

#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/descriptions/SpellFormatter.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game::LocalisationStrings {
namespace {

using Vorlan::Localisation;

// Splits a level into a rank, the quotient, and a stage within it, the remainder.
constexpr int LEVELS_PER_RANK = 3;
// Passed by every description that takes no generator count from its caller; only the courier's
// does.
constexpr int ROOMS_OWNED_NOW = -1;

/// The spell's own description key, translated; nothing without a spell, which the formatter shows as "-".
std::string SpellFormat(const SpellDefinition* spellDefinition) {
    // This GetSpellDescription is the key builder below, not the formatter's method of that name.
    return spellDefinition ? Localisation::Translate(GetSpellDescription(spellDefinition->ID())) : std::string();
}

} // namespace

std::string GetMissionName(std::string_view id) {
    return Format("MISSION_{0}_NAME", id);
}

std::string GetMissionDescription(std::string_view id) {
    return Format("MISSION_{0}_DESCRIPTION", id);
}

std::string GetCharacterName(std::string_view id) {
    return Format("CHARACTER_NAME_{0}", id);
}

std::string GetCharacterFlavour(std::string_view id) {
    return Format("CHARACTER_FLAVOUR_{0}", id);
}

// Traps, spell cards and pets share one pattern with no kind in it, so two of them with the same
// id would get the same key.
std::string GetTrapName(std::string_view id) {
    return Format("{0}_NAME", id);
}

std::string GetSpellCardName(std::string_view id) {
    return Format("{0}_NAME", id);
}

std::string GetPetName(std::string_view id) {
    return Format("{0}_NAME", id);
}

// The key ends in FLAVOUR although it serves as the description; GetCollectableFlavour builds the
// same one for a trap.
std::string GetTrapDescription(std::string_view id) {
    return Format("{0}_FLAVOUR", id);
}

std::string GetSpellCardDescription(std::string_view id) {
    return Format("{0}_FLAVOUR", id);
}

std::string GetArtifactName(std::string_view id) {
    return Format("RELIC_NAME_{0}", id);
}

std::string GetArtifactDescription(std::string_view id) {
    return Format("RELIC_DESCRIPTION_{0}", id);
}

std::string GetAttackType(std::string_view attackType) {
    return Format("ATTACK_TYPE_{0}", attackType);
}

std::string GetMovementSpeed(std::string_view speed) {
    // The speed is itself the key, so it is passed on unchanged.
    return std::string(speed);
}

std::string GetRoomName(int location, int room) {
    return Format("LOCATION_{0}_ROOM_{1}", location, room);
}

std::string GetLocationName(int location) {
    return Format("LOCATION_{0}_NAME", location);
}

std::string GetLocationNameNumbered(int location) {
    return Format("LOCATION_{0}_NAME_NUMBERED", location);
}

std::string GetLocationDescription(int location) {
    return Format("LOCATION_{0}_DESCRIPTION", location);
}

std::string GetSpellName(std::string_view id) {
    return Format("SPELL_NAME_{0}", id);
}

std::string GetSpellDescription(std::string_view id) {
    return Format("SPELL_DESC_{0}", id);
}

std::string GetSpellEffectDescription(std::string_view id) {
    return Format("SPELL_EFFECT_DESC_{0}", id);
}

// Perks are indexed from 0 but their keys count from 1: index 0 gives PERK_1_NAME. Locations,
// rooms and tiers go into their keys unshifted.
std::string GetPerkName(int perkIndex) {
    return Format("PERK_{0}_NAME", perkIndex + 1);
}

std::string GetPerkDescription(int perkIndex) {
    return Format("PERK_{0}_DESC", perkIndex + 1);
}

// The enum's number is part of the key, so renumbering the chest types would point existing texts
// at other chests. The same holds for the modes.
std::string GetChestName(ChestType type) {
    return Format("CHEST_TYPE_{0}", static_cast<int>(type));
}

std::string GetChestNameFull(ChestType type) {
    return Format("CHEST_NAME_FULL_{0}", static_cast<int>(type));
}

std::string GetChestMode(ChestMode mode) {
    return Format("CHEST_MODE_{0}", static_cast<int>(mode));
}

std::string GetTournamentTierName(int tier) {
    return Format("PVP_TOURNAMENT_TIER_{0}", tier);
}

std::string GetPlayerLevelRank(int level) {
    // Integer division: levels 6, 7 and 8 all give rank 2.
    return Format("PLAYER_LEVEL_RANK_{0}", level / LEVELS_PER_RANK);
}

std::string GetPlayerLevelRankStageFormat(int level) {
    // Starts over in each rank: levels 6, 7 and 8 give stages 0, 1 and 2.
    return Format("PLAYER_LEVEL_RANK_STAGE_FORMAT_{0}", level % LEVELS_PER_RANK);
}

std::string GetCollectableName(const ICollectable& collectable) {
    // Defenders have their id at the end of the key, the other collectables at the start, so the
    // concrete type has to be known.
    if (dynamic_cast<const Defender*>(&collectable)) {
        return GetCharacterName(collectable.Id());
    }
    return Format("{0}_NAME", collectable.Id());
}

std::string GetCollectableFlavour(const ICollectable& collectable) {
    if (dynamic_cast<const Defender*>(&collectable)) {
        return GetCharacterFlavour(collectable.Id());
    }
    return Format("{0}_FLAVOUR", collectable.Id());
}

// Takes a pointer and accepts null: both casts then give null and the result is Staff, as for
// anything that is neither spell card nor trap. The class is written game::Trap because plain Trap
// is the function called beside it.
std::string GetCollectableType(const ICollectable* collectable) {
    if (dynamic_cast<const SpellCard*>(collectable)) {
        return Spell();
    }
    return dynamic_cast<const game::Trap*>(collectable) ? Trap() : Staff();
}

// Returns finished text, unlike GetChestNameFull, which returns a key. Type and mode are
// translated first and then put into the CHEST_NAME_FULL text, so a language can order the two as
// it needs.
std::string GetFullChestName(ChestType type, ChestMode mode) {
    return Localisation::TranslateWithParameter(
        "CHEST_NAME_FULL", {Localisation::Translate(GetChestName(type)), Localisation::Translate(GetChestMode(mode))});
}

std::string GetDailyRewardChestName(int chests) {
    return Localisation::TranslateWithParameter("DAILY_REWARD_CHESTS", {chests});
}

// The callers' precisions land one place further along than their names say (the plain value's decimals on durations,
// the percentage's on the plain value) for every description but those of couriers and relics; the texts on screen
// are written for that.

std::string GetFullSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                    double durationOverride, int stringPrecision, int stringFormatPrecision) {
    // The caller's two precisions take the first two places and the third is 0, so 1 and 2 arrive
    // as 1, 2, 0.
    return SpellFormatter::GetSpellDescription(caster, spellDefinition, SpellFormat(spellDefinition), durationOverride,
                                               stringPrecision, stringFormatPrecision, 0, ROOMS_OWNED_NOW, false);
}

std::string GetFullCourierSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                           double durationOverride, int stringPrecision, int stringFormatPrecision,
                                           int generatorsOverride) {
    // Here the precisions sit one place later, behind a fixed 0: 1 and 2 arrive as 0, 1, 2. The
    // caller's generator count replaces ROOMS_OWNED_NOW.
    return SpellFormatter::GetSpellDescription(caster, spellDefinition, SpellFormat(spellDefinition), durationOverride,
                                               0, stringPrecision, stringFormatPrecision, generatorsOverride, false);
}

std::string GetArtifactSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                        double durationOverride, int stringPrecision, int stringFormatPrecision) {
    // The first place is a fixed 1, so 1 and 2 arrive as 1, 1, 2. This is the one description that
    // passes true at the end.
    return SpellFormatter::GetSpellDescription(caster, spellDefinition, SpellFormat(spellDefinition), durationOverride,
                                               1, stringPrecision, stringFormatPrecision, ROOMS_OWNED_NOW, true);
}

std::string GetFullPerkDescription(const ISpellCaster& caster, int perkIndex, const SpellDefinition* spellDefinition,
                                   double durationOverride, int stringPrecision, int stringFormatPrecision) {
    // The pattern comes from the perk's own key, not the spell's, so it is looked up even when
    // there is no spell definition.
    return SpellFormatter::GetSpellDescription(caster, spellDefinition,
                                               Localisation::Translate(GetPerkDescription(perkIndex)), durationOverride,
                                               stringPrecision, stringFormatPrecision, 0, ROOMS_OWNED_NOW, false);
}

std::string GetFullSpellCardSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                             double duration1Override, double /*duration2Override*/) {
    return SpellFormatter::GetSpellDescription(caster, spellDefinition, SpellFormat(spellDefinition), duration1Override,
                                               1, 2, 0, ROOMS_OWNED_NOW, false);
}

// Uses fixed precisions, with the same result as GetFullSpellDescription called with 1 and 2.
std::string GetFullTrapSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                        double durationOverride) {
    return SpellFormatter::GetSpellDescription(caster, spellDefinition, SpellFormat(spellDefinition), durationOverride,
                                               1, 2, 0, ROOMS_OWNED_NOW, false);
}

} // namespace vusk::game::LocalisationStrings
