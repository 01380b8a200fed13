/*
 * Adds timed multipliers to the gold value or the production speed of a room, a location or the
 * whole dungeon. Each TryApplyEffect checks the caster and the row, then the spell's target
 * location picks the scope. The scope step finds the collection, respects the stacking limit and
 * leaves a multiplier that still runs alone, and ApplyMultiplierTo adds the new one. The effect
 * itself stores the result, in separate fields for value and speed, so that a later application
 * can see what it already holds.
 */
#include "game/spells/effects/GoldProductionEffect.h"

#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/Raider.h"
#include "game/rewards/presents/PresentSpells.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellEffects.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/effects/EffectVisuals.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {
namespace {

/// Effects this long never end; their multipliers hold for all time.
constexpr double PERMANENT_SECONDS = 2147483637;

// Raiders are shut out even when their team is the player's. After a pass, the effect's definition
// and caster are known to be set, and the code further down uses them unchecked.
bool MayAdd(const OngoingEffect& effect, float value) {
    return effect.Definition && SpellHelper::IsValidMultiplier(value) && effect.Caster &&
           effect.Caster->Team() == Teams::Player && dynamic_cast<const Raider*>(effect.Caster.Get()) == nullptr;
}

/// Whether the multiplier that the effect holds still runs.
bool StillHolds(const MultiplierCollection::Multiplier& held) {
    // False both for an effect that has added nothing yet and for one whose multiplier has run
    // out, so either may add a new one.
    return held && !held->IsDone(ZVKTime::UtcNowTimestamp());
}

/// A courier's spell counts as a courier's present, so that the filters that leave presents out leave it out too.
MultiplierTypes TypeFor(const OngoingEffect& effect) {
    const bool courier = dynamic_cast<const PresentSpells::PresentSpellCaster*>(effect.Caster.Get()) != nullptr;
    return courier ? MultiplierTypes::Present : MultiplierTypes::Spell;
}

/// Over the spell's stacking: the effects of this row already running in that place are enough.
bool OverStacking(int running, const SpellEffects& parent) {
    // The comparison is strict: with a stacking of 2, a count of 2 still passes and 3 is refused.
    return running > parent.Definition().Stacking();
}

CurrencyGeneratorGroup* CastLocation(const CurrencyGeneratorManager& generators, const OngoingEffect& effect) {
    return generators.GetCurrencyGeneratorGroup(effect.CastEnvironmentIndex);
}

/// The room of the cast location at that index, or null outside its rooms.
CurrencyGenerator* RoomAt(const CurrencyGeneratorManager& generators, const OngoingEffect& effect, int room) {
    // Aiming at the room above can step past the last one: with 10 rooms, a cast from room 9 asks
    // for room 10 and gets null.
    if (room < 0 || room >= generators.MaxGeneratorsPerGroup()) {
        return nullptr;
    }
    return generators.GetGenerator(effect.CastEnvironmentIndex, room);
}

// Adds the multiplier for the effect's duration from `start`, or without limits for permanent
// effects, which ignore `start`. The returned handle is what the callers keep on the effect.
MultiplierCollection::Multiplier AddFor(const OngoingEffect& effect, MultiplierCollection& collection, double value,
                                        DateTime start) {
    const MultiplierAppState state = effect.Definition->MultiplierAppState();
    if (effect.DurationSeconds >= PERMANENT_SECONDS) {
        return collection.AddTimed(TypeFor(effect), state, value, DateTime::MinValue(), DateTime::MaxValue());
    }
    return collection.AddTimed(TypeFor(effect), state, value, start, effect.DurationSeconds);
}

void LogAdded(std::string_view what, const OngoingEffect& effect, double value) {
    // An effect without a spell definition is logged with an empty spell ID.
    Vorlan::ZVKLog::Debug("{0}{1} from spell {2} with multiplier: {3}", what, effect.Definition->ID(),
                          effect.SpellDefinition ? effect.SpellDefinition->ID() : std::string(), value);
}

} // namespace

void GoldProductionEffect::TryApplyEffect(OngoingEffect& effect, const SpellEffects& parent) {
    // The definition is tested first because its multiplier is read to make the argument for
    // MayAdd.
    if (!effect.Definition || !MayAdd(effect, effect.Definition->GoldProductionMultiplier())) {
        return;
    }
    // The neighbouring rooms are reckoned from the room of the cast. Target locations not listed
    // here add nothing.
    switch (parent.Definition().TargetLocation()) {
    case SpellTargetLocation::Room: ApplyRoomMultiplier(effect, parent); break;
    case SpellTargetLocation::RoomBelow: ApplyRoomMultiplier(effect, parent, effect.CastRoomIndex - 1); break;
    case SpellTargetLocation::RoomAbove: ApplyRoomMultiplier(effect, parent, effect.CastRoomIndex + 1); break;
    case SpellTargetLocation::Location: ApplyLocationMultiplier(effect, parent); break;
    case SpellTargetLocation::Global: ApplyGlobalMultiplier(effect, parent); break;
    default: break;
    }
}

void GoldProductionEffect::ApplyRoomMultiplier(OngoingEffect& effect, const SpellEffects& parent, int room) {
    const auto generators = CurrencyGeneratorManager::Instance();
    // The default stands for the room of the cast, which a default argument could not read from
    // `effect`.
    if (room == DEFAULT_ROOM) {
        room = effect.CastRoomIndex;
    }
    CurrencyGenerator* generator = generators ? RoomAt(*generators, effect, room) : nullptr;
    // The null check comes first, so a room index outside the location never reaches the stack
    // count.
    if (!generator ||
        OverStacking(parent.SpecificMineStackCount(*effect.Definition, effect.CastEnvironmentIndex, room), parent) ||
        StillHolds(effect.ActiveMultiplier)) {
        return;
    }
    // A room not yet bought gets its multiplier as well, but without visuals.
    ApplyMultiplierTo(effect, generator->ValueMultipliers(), generator->IsPurchased());
}

void GoldProductionEffect::ApplyLocationMultiplier(OngoingEffect& effect, const SpellEffects& parent) {
    const auto generators = CurrencyGeneratorManager::Instance();
    CurrencyGeneratorGroup* location = generators ? CastLocation(*generators, effect) : nullptr;
    // Stacking is counted over the whole location here, not for a single room.
    if (!location ||
        OverStacking(parent.EnvironmentMineStackCount(*effect.Definition, effect.CastEnvironmentIndex), parent) ||
        StillHolds(effect.ActiveMultiplier)) {
        return;
    }
    ApplyMultiplierTo(effect, location->ValueMultipliers(), true);
}

// Uses the collection of the generator manager itself, and counts the stack without regard to
// where the spell was cast.
void GoldProductionEffect::ApplyGlobalMultiplier(OngoingEffect& effect, const SpellEffects& parent) {
    const auto generators = CurrencyGeneratorManager::Instance();
    if (!generators || OverStacking(parent.GlobalMineStackCount(*effect.Definition), parent) ||
        StillHolds(effect.ActiveMultiplier)) {
        return;
    }
    ApplyMultiplierTo(effect, generators->ValueMultipliers(), true);
}

// Expects the caller to have checked stacking and the multiplier already held, as it overwrites
// the stored handle. The collection is kept as a plain pointer that the effect does not own. The
// time runs from now, for the effect's full duration.
void GoldProductionEffect::ApplyMultiplierTo(OngoingEffect& effect, MultiplierCollection& collection, bool playVfx) {
    const float value = effect.LevelledMultiply(effect.Definition->GoldProductionMultiplier());
    LogAdded("Applying gold production multiplier: ", effect, value);
    effect.ActiveMultiplier = AddFor(effect, collection, value, ZVKTime::UtcNow());
    effect.ActiveMultiplierCollection = &collection;
    // No visuals are shown when the collection hands back no multiplier.
    if (effect.ActiveMultiplier && playVfx) {
        SpawnEffectVisuals(effect, nullptr, SpellVisualTriggers::GoldProductionBoost);
    }
}

void GoldProductionSpeedEffect::TryApplyEffect(OngoingEffect& effect, const SpellEffects& parent) {
    if (!effect.Definition || !MayAdd(effect, effect.Definition->GoldProductionSpeedMultiplier())) {
        return;
    }
    // Speed knows three scopes only; spells aimed at the room below or above change no speed.
    switch (parent.Definition().TargetLocation()) {
    case SpellTargetLocation::Room: ApplyRoomMultiplier(effect, parent); break;
    case SpellTargetLocation::Location: ApplyLocationMultiplier(effect, parent); break;
    case SpellTargetLocation::Global: ApplyGlobalMultiplier(effect, parent); break;
    default: break;
    }
}

// The conditions guard only the multiplier. The visuals play on every call, even when the room is
// missing, the stack is full or an earlier multiplier still runs. The location and global forms
// work the same way.
void GoldProductionSpeedEffect::ApplyRoomMultiplier(OngoingEffect& effect, const SpellEffects& parent) {
    const auto generators = CurrencyGeneratorManager::Instance();
    const int room = effect.CastRoomIndex;
    CurrencyGenerator* generator = generators ? RoomAt(*generators, effect, room) : nullptr;
    if (generator &&
        !OverStacking(parent.SpecificMineStackCount(*effect.Definition, effect.CastEnvironmentIndex, room), parent) &&
        !StillHolds(effect.ActiveSpeedMultiplier)) {
        ApplyMultiplierTo(effect, generator->SpeedMultipliers());
    }
    SpawnEffectVisuals(effect, nullptr, SpellVisualTriggers::GoldSpeedBoost);
}

// The location's own speed collection is used, so one entry covers the location instead of one per
// room.
void GoldProductionSpeedEffect::ApplyLocationMultiplier(OngoingEffect& effect, const SpellEffects& parent) {
    const auto generators = CurrencyGeneratorManager::Instance();
    CurrencyGeneratorGroup* location = generators ? CastLocation(*generators, effect) : nullptr;
    if (location &&
        !OverStacking(parent.EnvironmentMineStackCount(*effect.Definition, effect.CastEnvironmentIndex), parent) &&
        !StillHolds(effect.ActiveSpeedMultiplier)) {
        ApplyMultiplierTo(effect, location->SpeedMultipliers());
    }
    SpawnEffectVisuals(effect, nullptr, SpellVisualTriggers::GoldSpeedBoost);
}

void GoldProductionSpeedEffect::ApplyGlobalMultiplier(OngoingEffect& effect, const SpellEffects& parent) {
    const auto generators = CurrencyGeneratorManager::Instance();
    // The speed handle is the one tested, so a value multiplier held by the same effect does not
    // block this one.
    if (generators && !OverStacking(parent.GlobalMineStackCount(*effect.Definition), parent) &&
        !StillHolds(effect.ActiveSpeedMultiplier)) {
        ApplyMultiplierTo(effect, generators->SpeedMultipliers());
    }
    SpawnEffectVisuals(effect, nullptr, SpellVisualTriggers::GoldSpeedBoost);
}

// With a duration of 60 s and 20 s already elapsed, the start is set 20 s back and 40 s remain.
// Permanent effects ignore this start. The handle and its collection go into the speed fields,
// leaving those of the value multiplier as they are.
void GoldProductionSpeedEffect::ApplyMultiplierTo(OngoingEffect& effect, MultiplierCollection& collection) {
    const float value = effect.LevelledMultiply(effect.Definition->GoldProductionSpeedMultiplier());
    LogAdded("Applying gold speed multiplier: ", effect, value);
    // It began as long ago as the effect did, so that both end together.
    effect.ActiveSpeedMultiplier = AddFor(effect, collection, value, ZVKTime::UtcNow().AddSeconds(-effect.ElapsedTime));
    effect.ActiveSpeedMultiplierCollection = &collection;
}

} // namespace vusk::game
