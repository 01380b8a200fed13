#pragma once

#include "base/Format.h"

namespace vusk::game {

enum class ChestMode;
enum class ChestType;
class ICollectable;
class ISpellCaster;
class SpellDefinition;

/// The one place that spells the keys which code builds. All give the key, not its text, unless they say otherwise.
namespace LocalisationStrings {

constexpr const char* LimitedEdition() {
    return "LIMITED_EDITION_CARD_SIGN";
}
constexpr const char* EarlyAccess() {
    return "EARLY_ACCESS_CARD_SIGN";
}
constexpr const char* Unassigned() {
    return "UNASSIGNED";
}
constexpr const char* Unassign() {
    return "BUTTON_REMOVE";
}
constexpr const char* Assign() {
    return "ASSIGN";
}
constexpr const char* Reassign() {
    return "BUTTON_REASSIGN";
}
constexpr const char* Choose() {
    return "PVP_CHOOSE";
}
constexpr const char* Remove() {
    return "PVP_REMOVE";
}
constexpr const char* PvpFull() {
    return "PVP_FULL";
}
constexpr const char* TournamentTier() {
    return "PVP_TOURNAMENT_TIER";
}
constexpr const char* Staff() {
    return "MONSTERS";
}
constexpr const char* Trap() {
    return "TRAP";
}
constexpr const char* Spell() {
    return "SPELL";
}
constexpr const char* Chest() {
    return "DAILY_LOGIN_MYSTERY_CHEST";
}
constexpr const char* Version() {
    return "VERSION";
}

std::string GetMissionName(std::string_view id);
std::string GetMissionDescription(std::string_view id);

std::string GetCharacterName(std::string_view id);
std::string GetCharacterFlavour(std::string_view id);
std::string GetTrapName(std::string_view id);
std::string GetSpellCardName(std::string_view id);
std::string GetPetName(std::string_view id);
std::string GetTrapDescription(std::string_view id);
std::string GetSpellCardDescription(std::string_view id);
std::string GetArtifactName(std::string_view id);
std::string GetArtifactDescription(std::string_view id);
std::string GetAttackType(std::string_view attackType);
std::string GetMovementSpeed(std::string_view speed);

std::string GetRoomName(int location, int room);
std::string GetLocationName(int location);
std::string GetLocationNameNumbered(int location);
std::string GetLocationDescription(int location);

std::string GetSpellName(std::string_view id);
std::string GetSpellDescription(std::string_view id);
std::string GetSpellEffectDescription(std::string_view id);
std::string GetPerkName(int perkIndex);
std::string GetPerkDescription(int perkIndex);

std::string GetChestName(ChestType type);
std::string GetChestNameFull(ChestType type);
std::string GetChestMode(ChestMode mode);

std::string GetTournamentTierName(int tier);
std::string GetPlayerLevelRank(int level);
std::string GetPlayerLevelRankStageFormat(int level);

// The spells of cards and traps are named and described like any other.
inline constexpr auto& GetSpellSpellName = GetSpellName;
inline constexpr auto& GetTrapSpellName = GetSpellName;
inline constexpr auto& GetSpellSpellDescription = GetSpellDescription;
inline constexpr auto& GetTrapSpellDescription = GetSpellDescription;

// These take the enumerator's name, of a card's rarity or of a room's.
std::string GetRarity(NamedEnum auto rarity) {
    return Format("RARITY_{0}", rarity);
}
std::string GetRarityItem(NamedEnum auto rarity) {
    return Format("RARITY_{0}_ITEM", rarity);
}
std::string GetCurrencyGeneratorRarity(NamedEnum auto rarity) {
    return Format("ROOM_{0}", rarity);
}

// These go by the kind of collectable: a monster's texts are keyed apart from those of every other kind.
std::string GetCollectableName(const ICollectable& collectable);
std::string GetCollectableFlavour(const ICollectable& collectable);
/// MONSTERS for anything but a trap or a spell card, and for none.
std::string GetCollectableType(const ICollectable* collectable);

// These two give the text itself.
std::string GetFullChestName(ChestType type, ChestMode mode);
std::string GetDailyRewardChestName(int chests);

// These give a spell's description with the caster's numbers put in; "-" without a spell. A duration override of -1
// leaves the effects their own durations.
std::string GetFullSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                    double durationOverride, int stringPrecision, int stringFormatPrecision);
/// `generatorsOverride` counts the rooms for values that grow with them; -1 for the rooms owned now.
std::string GetFullCourierSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                           double durationOverride, int stringPrecision, int stringFormatPrecision,
                                           int generatorsOverride);
/// Names the locations that the relic's spell reaches in place of its first plain value.
std::string GetArtifactSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                        double durationOverride, int stringPrecision, int stringFormatPrecision);
/// The perk's own text, filled with the numbers of its spell.
std::string GetFullPerkDescription(const ISpellCaster& caster, int perkIndex, const SpellDefinition* spellDefinition,
                                   double durationOverride, int stringPrecision, int stringFormatPrecision);
/// Both effects of a card take the first override; the second is not used.
std::string GetFullSpellCardSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                             double duration1Override, double duration2Override);
std::string GetFullTrapSpellDescription(const ISpellCaster& caster, const SpellDefinition* spellDefinition,
                                        double durationOverride);

} // namespace LocalisationStrings

} // namespace vusk::game
