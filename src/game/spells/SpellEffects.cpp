/*
 * Drives the effects of one spell through two pieces of shared state: the list of lasting effects
 * and the target list inside m_targeting. BeginEffect fills in an OngoingEffect and hands it to
 * ApplyEffect, which picks targets, narrows them in place and passes the rest to the effect kinds.
 * Afterwards UpdateTime and AddTime age the list through EndFinished. Calls into units, chains and
 * hooks can re-enter this class and change both lists midway, so loops that make such calls walk
 * copies, go backwards or check their index again.
 */
#include "game/spells/SpellEffects.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/collectables/characters/Character.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/Spell.h"
#include "game/spells/SpellCastDepth.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/SpellScaling.h"
#include "game/spells/StatusAilmentManager.h"
#include "game/spells/effects/EffectVisuals.h"
#include "game/spells/effects/GenerateGoldEffect.h"
#include "game/spells/effects/GoldProductionEffect.h"
#include "game/spells/effects/HealEffect.h"
#include "game/spells/effects/KnockbackEffect.h"
#include "game/spells/effects/NukeEffect.h"
#include "game/spells/effects/ShortenAuditTimerEffect.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {
namespace {

/// Effects this long last for ever.
constexpr double FOREVER_SECONDS = 2147483647;
constexpr float NEGLIGIBLE_SECONDS = 0.0001F;

// The count never falls below 1, with or without a manager: 0 unlocked gives 1, 5 gives 5.
int RoomsOwnedAtCast() {
    const auto generators = CurrencyGeneratorManager::Instance();
    const int rooms = generators ? generators->GeneratorsUnlocked() : 1;
    return rooms < 2 ? 1 : rooms;
}

} // namespace

// Members initialise in the order the class declares them, so m_spellDefinition copies the pointer
// before m_targeting receives the moved parameter. Swapping the two declarations could leave
// m_spellDefinition null.
SpellEffects::SpellEffects(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition, Spell& owner)
    : m_caster(caster), m_spellDefinition(definition), m_targeting(caster, std::move(definition)), m_owner(owner) {}

// Reads the row's duration, not the levelled one, and relies on IsStun and ContinuousPassive being
// set already. A stun lasts even with a row duration of 0, since its length comes from
// StunDurationSeconds.
bool SpellEffects::Lasts(const OngoingEffect& effect) const {
    return effect.IsStun || effect.ContinuousPassive || effect.Definition->DurationSeconds() > 0;
}

void SpellEffects::BeginEffect(const std::shared_ptr<const SpellEffectDefinition>& effectDef, ISpellTarget* target,
                               float castPosition, bool createVisuals, double initialElapsedTime) {
    if (!effectDef) {
        return;
    }
    if (static_cast<int>(m_ongoingEffects.size()) >= MAX_ONGOING_EFFECTS) {
        Vorlan::ZVKLog::Error("Whoa there! A spell seems to be casting out of control!");
        return;
    }
    // Instant effects that chain into each other never join the list that the cap above counts; the nesting bound
    // stops such a chain instead.
    if (!SpellCastDepth::HasRoom()) {
        Vorlan::ZVKLog::Warning("The effect {0} of {1} did not begin: too many effects set each other off",
                                effectDef->ID(), m_spellDefinition->ID());
        return;
    }
    // Lives until this function returns, so it spans the application and the chains started below.
    const SpellCastDepth depth;

    auto effect = std::make_shared<OngoingEffect>();
    effect->DurationSeconds = SpellScaling::LevelledDuration(*effectDef, m_caster.Level());
    effect->ElapsedTime = initialElapsedTime;
    effect->CastEnvironmentIndex = m_caster.EnvironmentIndex();
    effect->CastRoomIndex = m_caster.RoomIndex();
    effect->CastPosition = castPosition;
    effect->Definition = effectDef;
    effect->Caster = &m_caster;
    effect->InitialTarget = target;
    effect->SpellDefinition = m_spellDefinition;
    effect->IsStun = effectDef->IsStun();
    effect->GeneratorsUponExistence = RoomsOwnedAtCast();
    effect->IsStatusAilment = effectDef->IsStatusAilment();
    effect->OriginalCaster = m_originalCaster;

    // A self-firing spell with neither cool-down nor duration would otherwise be over at once.
    // With both at 0 its length becomes 2147483647 seconds, and ContinuousPassive makes
    // ApplyEffect take the effect off targets that leave.
    if (SpellHelper::IsConstantCast(m_caster, *m_spellDefinition) &&
        m_spellDefinition->CooldownSeconds() <= NEGLIGIBLE_SECONDS && effect->DurationSeconds <= NEGLIGIBLE_SECONDS) {
        effect->DurationSeconds = FOREVER_SECONDS;
        effect->ContinuousPassive = true;
    }
    // Follows the passive case because a stun's own levelled length overrides the duration set so
    // far.
    if (effect->IsStun) {
        effect->DurationSeconds = effect->LevelledMultiply(effectDef->StunDurationSeconds());
    }
    const bool lasting = Lasts(*effect) || (SpellHelper::IsConstantCast(m_caster, *m_spellDefinition) &&
                                            m_spellDefinition->CooldownSeconds() <= NEGLIGIBLE_SECONDS);
    if (lasting) {
        CharacterEffectManager* registry = CharacterEffectManager::Instance();
        if (registry) {
            // The id must be set before the first application, because targets are tested for the
            // effect and cleared of it by this number.
            effect->Id = registry->TakeNextOngoingEffectId();
            registry->AddOngoingEffect(effect);
        }
        ApplyEffect(*effect, true);
        // Joins the list only after its first application, so that stack counts taken meanwhile
        // see the other effects alone.
        m_ongoingEffects.push_back(effect);
    } else {
        ApplyEffect(*effect, true);
    }
    StartChainsAndBeginVisuals(*effect, createVisuals);
    const std::string roomsBelow =
        effectDef->MultiplyOwnedRoomsBelow() ? "x" + std::to_string(effect->CastRoomIndex) : std::string();
    SpawnEffectVisuals(*effect, nullptr, SpellVisualTriggers::BeginEffect_Caster, roomsBelow);
}

void SpellEffects::StartChainsAndBeginVisuals(const OngoingEffect& effect, bool createVisuals) {
    const float chance = m_spellDefinition->ChanceToChain() / 100;
    // The count and the targets are read afresh at each step: a chain that begins at once refills the list.
    for (int i = 0; i < m_targeting.Count(); ++i) {
        ISpellTarget* target = m_targeting.Item(i);
        if (!target) {
            continue;
        }
        if (engine::GameRandom().Value() < chance) {
            m_owner.ChainCast(*target, createVisuals);
            // The chain may have left a shorter list or another unit at this index, so the bound
            // and the pointer are both taken again before the visuals use them.
            if (i >= m_targeting.Count()) {
                break;
            }
            target = m_targeting.Item(i);
        }
        if (target) {
            SpawnEffectVisuals(effect, target, SpellVisualTriggers::BeginEffect_Target);
        }
    }
}

// The order matters: immune characters go before stealing and the effect kinds can reach them. For
// an ongoing effect TrimTargets also removes units that already carry it, so unless a hook picks
// again, the kinds and OnSpellEffectApplied reach newcomers on later frames instead of acting on
// the same unit each time.
void SpellEffects::ApplyEffect(OngoingEffect& ongoingEffect, bool isFirstApplication) {
    m_targeting.PickTargets(ongoingEffect);
    TrimImmuneCharacters(ongoingEffect);
    Steal(ongoingEffect);
    if (ongoingEffect.IsActuallyOngoing()) {
        GoldProductionEffect::TryApplyEffect(ongoingEffect, *this);
        GoldProductionSpeedEffect::TryApplyEffect(ongoingEffect, *this);
        if (ongoingEffect.ContinuousPassive) {
            DropTargetsLeft(ongoingEffect);
        }
        // Stored before TrimTargets, so Targets keeps the units that already carry the effect.
        // Stored afterwards it would lose them, and DropTargetsLeft could not clear them once they
        // walk away.
        ongoingEffect.Targets = m_targeting.AllTargets();
        TrimTargets(ongoingEffect);
        // A copy: a unit that takes the effect may wake hooks that pick again.
        for (const auto& target : m_targetWalk.Of(m_targeting.AllTargets())) {
            if (target && target->AddOngoingEffect(ongoingEffect)) {
                SpawnEffectVisuals(ongoingEffect, target.Get(), SpellVisualTriggers::ApplyEffect);
                SpawnEffectVisuals(ongoingEffect, nullptr, SpellVisualTriggers::ApplyEffect_Once);
            }
        }
    }
    ApplyKinds(ongoingEffect);
    const auto picked = m_targetWalk.Of(m_targeting.AllTargets());
    if (ongoingEffect.Caster) {
        for (const auto& target : picked) {
            if (target && ongoingEffect.Caster) {
                ongoingEffect.Caster->OnSpellEffectApplied(ongoingEffect, *target);
            }
        }
    }
    // Otherwise a lasting effect that finds nobody would spawn a fresh look on every frame it runs.
    if (picked.empty() && isFirstApplication) {
        SpawnEffectVisuals(ongoingEffect, nullptr, SpellVisualTriggers::ApplyEffect);
        SpawnEffectVisuals(ongoingEffect, nullptr, SpellVisualTriggers::ApplyEffect_Once);
    }
}

// A status ailment replaces the direct kinds: with at least one tick and one target, the effect
// goes to the manager and nothing below runs. With no target left, the kinds are still tried.
void SpellEffects::ApplyKinds(OngoingEffect& effect) {
    if (effect.Definition->StatusAilmentTotalTicks() >= 1 && m_targeting.Count() > 0) {
        if (StatusAilmentManager* ailments = StatusAilmentManager::Instance()) {
            ailments->AddStatusAilment(effect, m_targeting.AllTargets());
        }
        return;
    }
    NukeEffect::TryApplyEffect(effect, m_targeting);
    HealEffect::TryApplyEffect(effect, m_targeting);
    KnockbackEffect::TryApplyEffect(effect, m_targeting);
    GenerateGoldEffect::TryApplyEffect(effect, m_targeting);
    ShortenAuditTimerEffect::TryApplyEffect(effect, m_targeting);
}

// Must run after the new pick but before Targets is replaced, as it compares the two. If Targets
// holds units 1 and 2 and the pick holds 2 and 3, unit 1 loses the effect, unit 2 is left alone
// and unit 3 gains it later in ApplyEffect.
void SpellEffects::DropTargetsLeft(OngoingEffect& effect) {
    for (const auto& target : m_targetWalk.Of(effect.Targets)) {
        if (target && !m_targeting.Contains(target.Get())) {
            target->ClearOngoingEffect(effect.Id);
            if (SpellVisualsManager* visuals = SpellVisualsManager::Instance()) {
                visuals->EndVisualsForTarget(effect, *target);
            }
        }
    }
}

void SpellEffects::Steal(OngoingEffect& effect) {
    if (!SpellHelper::IsValidMultiplier(effect.Definition->StealMultiplier())) {
        return;
    }
    auto* thief = dynamic_cast<Character*>(&m_caster);
    if (!thief) {
        return;
    }
    Character* victim = nullptr;
    for (int i = 0; i < m_targeting.Count() && !victim; ++i) {
        victim = dynamic_cast<Character*>(m_targeting.Item(i));
    }
    if (!victim) {
        thief->Unsteal();
        return;
    }
    // A victim that carries this effect has been stolen from already, so later frames skip it.
    // This works because ApplyEffect calls Steal before it puts the effect on the targets.
    if (!victim->HasOngoingEffect(effect.Id)) {
        thief->Steal(*victim);
        if (SpellVisualsManager* visuals = SpellVisualsManager::Instance()) {
            visuals->SpawnSpellVisualsWait(effect, victim, SpellVisualTriggers::Steal, {});
        }
    }
}

// Goes from the back so that RemoveAt does not shift entries still to be checked. Targets that are
// not characters stay, and stun immunity counts against stuns only.
void SpellEffects::TrimImmuneCharacters(const OngoingEffect& effect) {
    for (int i = m_targeting.Count() - 1; i >= 0; --i) {
        const auto* character = dynamic_cast<const Character*>(m_targeting.Item(i));
        if (character &&
            (character->Definition().IsImmuneToSpells() || (effect.IsStun && character->IsCurrentlyStunImmune()))) {
            m_targeting.RemoveAt(i);
        }
    }
}

// Keeps the units that should newly receive the effect. Stacking below 1 counts as 1; at 3, a unit
// carrying two effects of this row stays in the list and one carrying three is removed.
void SpellEffects::TrimTargets(const OngoingEffect& effect) {
    const int limit = std::max(m_spellDefinition->Stacking(), 1);
    for (int i = m_targeting.Count() - 1; i >= 0; --i) {
        const ISpellTarget* target = m_targeting.Item(i);
        if (!target || target->HasOngoingEffect(effect.Id) || StackCount(*effect.Definition, *target) >= limit) {
            m_targeting.RemoveAt(i);
        }
    }
}

void SpellEffects::EndFinished(bool applyRunning, double deltaTime) {
    const bool constant = SpellHelper::IsConstantCast(m_caster, *m_spellDefinition);
    for (int i = static_cast<int>(m_ongoingEffects.size()) - 1; i >= 0; --i) {
        // Applying an effect can shrink the list below the current index: if all three effects
        // were stopped at index 2, indexes 1 and 0 are passed over.
        if (i >= static_cast<int>(m_ongoingEffects.size())) {
            continue;
        }
        // Held: applying it may stop this very spell.
        const std::shared_ptr<OngoingEffect> effect = m_ongoingEffects[i];
        // The clock moves before the test, so a 5 second effect at 4.9 reaches 5.1 with a step of
        // 0.2 and ends without another application.
        effect->ElapsedTime += deltaTime;
        if (applyRunning && effect->ElapsedTime < effect->DurationSeconds && !effect->IsStun &&
            !effect->IsStatusAilment) {
            // A self-firing spell travels with its caster, so its place is renewed before targets
            // are picked again; other effects keep the place where they were cast.
            if (constant) {
                effect->CastEnvironmentIndex = m_caster.EnvironmentIndex();
                effect->CastRoomIndex = m_caster.RoomIndex();
            }
            ApplyEffect(*effect, false);
        }
        const bool casterGone = effect->Definition->EndWhenCasterDies() && SpellHelper::CasterIsDead(m_caster);
        if (effect->ElapsedTime >= effect->DurationSeconds || casterGone) {
            effect->Terminate();
            // Erased by value, not by index, because the application above may have shifted the
            // entry or removed it already.
            std::erase(m_ongoingEffects, effect);
        }
    }
}

void SpellEffects::UpdateTime(double deltaTime) {
    EndFinished(true, deltaTime);
}

void SpellEffects::AddTime(double deltaTime) {
    EndFinished(false, deltaTime);
}

void SpellEffects::RecalculateLevelMultipliers() {
    // Only the multipliers are swapped for ones of the new level: the effect stays registered and keeps running.
    for (int i = static_cast<int>(m_ongoingEffects.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<OngoingEffect> effect = m_ongoingEffects[i];
        if (!effect->IsActuallyOngoing() || (!effect->ActiveMultiplier && !effect->ActiveSpeedMultiplier)) {
            continue;
        }
        // Out of the list while it is applied, so that its stacking counts the others only.
        m_ongoingEffects.erase(m_ongoingEffects.begin() + i);
        // The old multiplier leaves its collection before a new one is made, or the effect could
        // count at both levels.
        if (effect->ActiveMultiplierCollection) {
            effect->ActiveMultiplierCollection->Remove(effect->ActiveMultiplier);
            effect->ActiveMultiplier.reset();
            effect->ActiveMultiplierCollection = nullptr;
            GoldProductionEffect::TryApplyEffect(*effect, *this);
        }
        if (effect->ActiveSpeedMultiplierCollection) {
            effect->ActiveSpeedMultiplierCollection->Remove(effect->ActiveSpeedMultiplier);
            effect->ActiveSpeedMultiplier.reset();
            effect->ActiveSpeedMultiplierCollection = nullptr;
            GoldProductionSpeedEffect::TryApplyEffect(*effect, *this);
        }
        m_ongoingEffects.insert(m_ongoingEffects.begin() + i, effect);
    }
}

// The list is already empty while the effects terminate, so effects begun by hooks go into the new
// list and are not ended by this loop.
void SpellEffects::StopAllOngoingEffects() {
    // Taken first: ending an effect may reach hooks that begin others on this spell.
    const auto ending = std::exchange(m_ongoingEffects, {});
    for (const auto& effect : ending) {
        effect->Terminate();
    }
}

// Rows are compared by address, not by ID, here and in the stack counts below.
bool SpellEffects::HasOngoingEffect(const SpellEffectDefinition& effectDefinition) const {
    return std::any_of(m_ongoingEffects.begin(), m_ongoingEffects.end(),
                       [&](const auto& effect) { return effect->Definition.get() == &effectDefinition; });
}

// One effect of 10 seconds with 4 elapsed and one of 3 with 1 elapsed give 6. An empty list gives
// 0.
double SpellEffects::EffectsTimeRemaining() const {
    double longest = 0;
    for (const auto& effect : m_ongoingEffects) {
        longest = std::max(longest, effect->DurationSeconds - effect->ElapsedTime);
    }
    return longest;
}

int SpellEffects::GeneratorsOnEffects() const {
    int most = 1;
    for (const auto& effect : m_ongoingEffects) {
        most = std::max(most, effect->GeneratorsUponExistence);
    }
    return most;
}

double SpellEffects::Duration() const {
    double longest = 0;
    for (const auto& effect : m_ongoingEffects) {
        longest = std::max(longest, effect->DurationSeconds);
    }
    return longest;
}

int SpellEffects::StackCount(const SpellEffectDefinition& effect, const ISpellTarget& target) const {
    return static_cast<int>(std::count_if(m_ongoingEffects.begin(), m_ongoingEffects.end(), [&](const auto& each) {
        return each->Definition.get() == &effect && target.HasOngoingEffect(each->Id);
    }));
}

int SpellEffects::GlobalMineStackCount(const SpellEffectDefinition& effect) const {
    return static_cast<int>(std::count_if(m_ongoingEffects.begin(), m_ongoingEffects.end(),
                                          [&](const auto& each) { return each->Definition.get() == &effect; }));
}

// For a self-firing spell this follows the caster, since EndFinished renews the index before it
// applies the effect again.
int SpellEffects::EnvironmentMineStackCount(const SpellEffectDefinition& effect, int environmentIndex) const {
    return static_cast<int>(std::count_if(m_ongoingEffects.begin(), m_ongoingEffects.end(), [&](const auto& each) {
        return each->Definition.get() == &effect && each->CastEnvironmentIndex == environmentIndex;
    }));
}

int SpellEffects::SpecificMineStackCount(const SpellEffectDefinition& effect, int environmentIndex,
                                         int roomIndex) const {
    return static_cast<int>(std::count_if(m_ongoingEffects.begin(), m_ongoingEffects.end(), [&](const auto& each) {
        return each->Definition.get() == &effect && each->CastEnvironmentIndex == environmentIndex &&
               each->CastRoomIndex == roomIndex;
    }));
}

} // namespace vusk::game
