#pragma once

#include "base/WalkCopy.h"
#include "engine/scene/Ref.h"
#include "game/spells/SpellTargetingLogic.h"

#include <memory>
#include <vector>

namespace vusk::game {

class ISpellCaster;
class ISpellTarget;
class OngoingEffect;
class Spell;
class SpellDefinition;
class SpellEffectDefinition;

/// Runs the effects of one spell. Beginning an effect turns its row into an `OngoingEffect` with its levelled
/// duration; a lasting one is registered with `CharacterEffectManager`, applied again on every frame while it runs
/// (so that it follows units that enter or leave its reach) and ended when its time is up, its caster dies or the
/// spell stops; an instant one acts once. Each application picks targets, registers the effect on them and calls the
/// effect kinds.
///
/// Its spell owns it. It shares its lasting effects with the registry. Applying an effect calls out into units and
/// raids, which may begin further effects of this spell (chains, hooks): those go through the cast depth bound, and
/// one runner holds at most MAX_ONGOING_EFFECTS, so a runaway spell stops with an error in the log.
class SpellEffects {
public:
    static constexpr int MAX_ONGOING_EFFECTS = 100;

    SpellEffects(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition, Spell& owner);

    /// For a stolen spell: the unit it was taken from, whose level the values of later effects follow.
    void AttachOriginalCaster(ISpellCaster& caster) { m_originalCaster = &caster; }

    /// Starts one application of an effect row. `castPosition` -1 measures from the caster.
    void BeginEffect(const std::shared_ptr<const SpellEffectDefinition>& effectDef, ISpellTarget* target,
                     float castPosition, bool createVisuals, double initialElapsedTime);
    /// Picks targets and applies the effect to them. A lasting effect applies itself again on every frame; only
    /// its first application shows the look of an effect that found nobody.
    void ApplyEffect(OngoingEffect& ongoingEffect, bool isFirstApplication);

    void UpdateTime(double deltaTime);
    /// Time away only moves the clocks; nothing is applied again.
    void AddTime(double deltaTime);
    /// Renews the gold multipliers of the running effects after a level change; they keep running.
    void RecalculateLevelMultipliers();
    void StopAllOngoingEffects();

    bool HasOngoingEffects() const { return !m_ongoingEffects.empty(); }
    bool HasOngoingEffect(const SpellEffectDefinition& effectDefinition) const;
    const std::vector<std::shared_ptr<OngoingEffect>>& OngoingEffects() const { return m_ongoingEffects; }
    double EffectsTimeRemaining() const;
    int GeneratorsOnEffects() const;
    double Duration() const;

    /// How many of this runner's effects of that row the target carries.
    int StackCount(const SpellEffectDefinition& effect, const ISpellTarget& target) const;
    /// How many of this runner's effects of that row run: anywhere, cast in a location, or in one of its rooms.
    int GlobalMineStackCount(const SpellEffectDefinition& effect) const;
    int EnvironmentMineStackCount(const SpellEffectDefinition& effect, int environmentIndex) const;
    int SpecificMineStackCount(const SpellEffectDefinition& effect, int environmentIndex, int roomIndex) const;

    const SpellDefinition& Definition() const { return *m_spellDefinition; }
    SpellTargetingLogic& Targeting() { return m_targeting; }

private:
    bool Lasts(const OngoingEffect& effect) const;
    void StartChainsAndBeginVisuals(const OngoingEffect& effect, bool createVisuals);
    void TrimImmuneCharacters(const OngoingEffect& effect);
    void TrimTargets(const OngoingEffect& effect);
    void Steal(OngoingEffect& effect);
    void DropTargetsLeft(OngoingEffect& effect);
    void ApplyKinds(OngoingEffect& effect);
    /// Ends the effects whose time is up or whose caster died, from the last to the first.
    void EndFinished(bool applyRunning, double deltaTime);

    std::vector<std::shared_ptr<OngoingEffect>> m_ongoingEffects;
    ISpellCaster& m_caster;
    std::shared_ptr<const SpellDefinition> m_spellDefinition;
    SpellTargetingLogic m_targeting;
    WalkCopy<engine::Ref<ISpellTarget>> m_targetWalk;
    Spell& m_owner;
    engine::Ref<ISpellCaster> m_originalCaster;
};

} // namespace vusk::game
