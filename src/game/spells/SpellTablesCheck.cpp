/*
 * Refuses spell, effect and scale rows whose values load well but would misbehave in play. Check
 * runs the effect rows through CheckEffect and then the spell rows through CheckSpell, which looks
 * up the effects that a spell names and tests pairings that neither row shows alone. CheckScales
 * is a separate way in: for given spells and a highest level, it finds their effects and hands
 * them to CheckScale. Nothing is kept between calls. Each rule is a Require that throws when its
 * condition is false, so later lines can rely on the earlier ones.
 */
#include "game/spells/SpellTablesCheck.h"

#include "base/Format.h"
#include "game/spells/SpellHelper.h"

namespace vusk::game {
namespace {

// Both ends count as inside, so a miss chance of exactly 0 or 100 passes. A NaN compares false and
// is therefore out of range.
bool InRange(float value, float low, float high) {
    return value >= low && value <= high;
}

/// The places over which the gold of rooms can be multiplied.
bool IsGoldScope(SpellTargetLocation location) {
    // The adjacent places, which join the cast room to its neighbours, fall to the default and are
    // refused, unlike the single room above or below.
    switch (location) {
    case SpellTargetLocation::Room:
    case SpellTargetLocation::RoomBelow:
    case SpellTargetLocation::RoomAbove:
    case SpellTargetLocation::Location:
    case SpellTargetLocation::Global: return true;
    default: return false;
    }
}

/// The places over which the speed of rooms can be multiplied: fewer, since speed has no neighbouring rooms.
bool IsSpeedScope(SpellTargetLocation location) {
    return location == SpellTargetLocation::Room || location == SpellTargetLocation::Location ||
           location == SpellTargetLocation::Global;
}

// Shared by two rules: CheckEffect forbids such an effect a duration or repeats, and CheckSpell
// forbids a constant spell to cast it without a cool-down.
bool PaysOnce(const SpellEffectDefinition& effect) {
    return SpellHelper::IsValidMultiplier(effect.GenerateGoldSeconds()) ||
           SpellHelper::IsValidMultiplier(effect.ShortenAuditTimerSeconds());
}

} // namespace

// Effects go first, so a bad effect row is reported itself before any spell that names it.
void SpellTablesCheck::Check(const SpellDatabase* spells, const SpellEffectDatabase* effects) {
    if (effects) {
        for (const auto& effect : *effects) {
            CheckEffect(*effect);
        }
    }
    if (spells) {
        for (const auto& spell : *spells) {
            CheckSpell(*spell, effects);
        }
    }
}

void SpellTablesCheck::CheckEffect(const SpellEffectDefinition& effect) {
    // Reads as "if it pays once, then it neither lasts nor repeats": a grant lasting 5 seconds is
    // refused, and so is one with no duration but 2 repeats.
    effect.Require(!PaysOnce(effect) || (effect.DurationSeconds() <= 0 && effect.RepeatCount() <= 0),
                   "a gold grant or a shorter audit wait acts once: a lasting one would pay every frame");
    effect.Require(effect.RepeatCount() <= 0 || effect.DelaySeconds() > 0,
                   "repeats need a delay, or they all fire in the same instant");
    effect.Require(!effect.IsStatusAilment() || (effect.DurationSeconds() > 0 && effect.StatusAilmentInterval() > 0),
                   "an ailment needs a duration and a tick interval");
    effect.Require(InRange(effect.MissChance(), 0, 100), "the chance to miss is 0 to 100");
    // A heal is a share of the caster's greatest health: 12 would heal twelve times over, and read so in its text.
    effect.Require(InRange(effect.Heal(), 0, 1), "a heal is a share of the caster's health, 0 to 1");
    // A push between 0 and 1 is taken for a distance in rooms: half a room is written 50, and 0.5
    // is refused. 0 means no push.
    effect.Require(effect.PushDistance() == 0 || effect.PushDistance() >= 1,
                   "a push is in hundredths of a room: 100 is one room");
    effect.Require(effect.PushDistance() >= 0, "a push goes backwards, never forwards");
    // Gold multipliers multiply the gold of rooms: 0.1 would cut it to a tenth, where 1.1 adds a tenth.
    effect.Require(!SpellHelper::IsValidMultiplier(effect.GoldProductionMultiplier()) ||
                       effect.GoldProductionMultiplier() >= 1,
                   "a gold multiplier is a factor: 1.1 gives a tenth more");
    effect.Require(!SpellHelper::IsValidMultiplier(effect.GoldProductionSpeedMultiplier()) ||
                       effect.GoldProductionSpeedMultiplier() >= 1,
                   "a gold speed multiplier is a factor: 1.1 works a tenth faster");
}

void SpellTablesCheck::CheckSpell(const SpellDefinition& spell, const SpellEffectDatabase* effects) {
    // The two chances use different scales: a quarter is 0.25 for success but 25 for chaining.
    spell.Require(InRange(spell.SuccessChance(), 0, 1), "the chance of success is 0 to 1");
    spell.Require(InRange(spell.ChanceToChain(), 0, 100), "the chance to chain is 0 to 100");
    spell.Require(spell.CastTrigger() != SpellCastTrigger::Castable || spell.CooldownSeconds() > 0,
                  "a spell that the player casts needs a cool-down above 0");
    if (!effects) {
        return;
    }
    for (const std::string* id : {&spell.Effect1(), &spell.Effect2()}) {
        if (id->empty()) {
            continue;
        }
        const auto effect = effects->GetDefinitionByStringId(*id, false);
        // This must stay ahead of the rules below, which read through the pointer: the throw keeps
        // them from running without a row.
        spell.Require(effect != nullptr, "each named effect has a row in the effect table");
        // A constant spell without cool-down keeps its effects running, so even an instant row would act every frame.
        spell.Require(!PaysOnce(*effect) || spell.CastTrigger() != SpellCastTrigger::Constant ||
                          spell.CooldownSeconds() > 0,
                      "a spell that grants gold or shortens the audit wait by itself needs a cool-down");
        // The multiplier stands in the effect row and the place in the spell row, so this can be
        // tested only where both are at hand.
        spell.Require(!SpellHelper::IsValidMultiplier(effect->GoldProductionMultiplier()) ||
                          IsGoldScope(spell.TargetLocation()),
                      "a gold multiplier aims at a room, the room above or below, a location, or Global");
        spell.Require(!SpellHelper::IsValidMultiplier(effect->GoldProductionSpeedMultiplier()) ||
                          IsSpeedScope(spell.TargetLocation()),
                      "a gold speed multiplier aims at a room, a location, or Global");
    }
}

void SpellTablesCheck::CheckScale(const SpellEffectDefinition& effect, const ScaleDatabase* scales, int maxLevel) {
    if (effect.CustomScaleId().empty()) {
        return;
    }
    // A missing scale table gives the same null as a missing row, so an effect that names a curve
    // is refused in both cases. The curve is indexed by level from 0: a maxLevel of 10 needs 11
    // entries, since 10 entries end at level 9.
    const auto scale = scales ? scales->GetDefinitionByStringId(effect.CustomScaleId(), false) : nullptr;
    effect.Require(scale != nullptr, "the curve that the effect grows by has a row in the scale table");
    // A level past the end of the curve silently scales the effect to nothing.
    scale->Require(static_cast<int>(scale->Scale().size()) > maxLevel,
                   Format("the curve lacks level {0}, which a caster of {1} can reach", maxLevel, effect.ID()));
}

void SpellTablesCheck::CheckScales(std::initializer_list<std::string_view> spellIds, int maxLevel,
                                   const SpellDatabase* spells, const SpellEffectDatabase* effects,
                                   const ScaleDatabase* scales) {
    // A missing scale table does not end the check here, because CheckScale must still refuse
    // effects that name a curve.
    if (!spells || !effects) {
        return;
    }
    for (const std::string_view spellId : spellIds) {
        // Empty ids and ids without a row are passed over, so a caller can list spell slots that
        // are not filled. Effects without a row are passed over below as well; CheckSpell is what
        // refuses those.
        const auto spell = spellId.empty() ? nullptr : spells->GetDefinitionByStringId(spellId, false);
        if (!spell) {
            continue;
        }
        for (const std::string* effectId : {&spell->Effect1(), &spell->Effect2()}) {
            if (const auto effect = effectId->empty() ? nullptr : effects->GetDefinitionByStringId(*effectId, false)) {
                CheckScale(*effect, scales, maxLevel);
            }
        }
    }
}

} // namespace vusk::game
