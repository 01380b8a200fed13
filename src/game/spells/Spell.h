#pragma once

#include "engine/scene/Ref.h"
#include "game/spells/ASpell.h"
#include "game/spells/SpellEffects.h"

#include <memory>
#include <vector>

namespace vusk::game {

class SpellEffectDefinition;
struct CharacterTables;

/// The spell of a real row: a cast triggers its one or two effects on the trigger target, or on the raiders around it
/// for a splash. It holds back effects that have a delay and schedules their repeats, gives its caster the
/// invulnerability an effect asks for, starts a passive spell's effects again when its caster lives again, and casts
/// again from another target's place when a chain fires. Its runner (`SpellEffects`) runs the effects.
///
/// Its caster owns it, as the base says. Pending effects link their targets weakly.
class Spell : public ASpell {
public:
    /// One application waiting for its delay.
    struct DelayedEffect {
        double RemainingTime = 0;
        /// The elapsed time it will begin with.
        double InitialElapsedTime = 0;
        /// -1: measured from the caster.
        float CastPosition = -1;
        std::shared_ptr<const SpellEffectDefinition> Effect;
        bool CreateVisuals = true;
        engine::Ref<ISpellTarget> Target;
    };

    /// Looks its effect rows up in `tables`; a row that is missing simply leaves that effect out.
    Spell(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition, const CharacterTables* tables);

    const std::shared_ptr<const SpellEffectDefinition>& SpellEffectDefinition1() const { return m_effect1; }
    const std::shared_ptr<const SpellEffectDefinition>& SpellEffectDefinition2() const { return m_effect2; }
    SpellEffects& Effects() { return m_spellEffects; }
    const SpellEffects& Effects() const { return m_spellEffects; }
    const std::vector<DelayedEffect>& DelayedEffects() const { return m_delayedEffects; }

    /// For a stolen spell: the unit it was taken from, whose level its values follow from now on.
    void AttachOriginalCaster(ISpellCaster& caster) { m_spellEffects.AttachOriginalCaster(caster); }
    /// Triggers both effects again from where `chainFrom` stands.
    void ChainCast(ISpellTarget& chainFrom, bool createVisuals);
    void TriggerEffect(const std::shared_ptr<const SpellEffectDefinition>& effect, ISpellTarget* target,
                       bool createVisuals, float castPosition, double initialElapsedTime);

    bool IsFullSpell() const override { return true; }
    std::string FirstEffectId() const override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;
    bool HasOngoingEffects() const override;
    double EffectsTimeRemaining() const override;
    int EffectsGenerators() const override;
    double Duration() const override;
    void StopAllEffects() override;
    void RecalculateLevelMultipliers() override;

protected:
    void ActivateSpell(ISpellTarget* target, double initialElapsedTime) override;

private:
    void Splash(ISpellTarget& target, double initialElapsedTime);
    void UpdateDelayed(double deltaTime);
    void CheckPassives();

    SpellEffects m_spellEffects;
    std::shared_ptr<const SpellEffectDefinition> m_effect1;
    std::shared_ptr<const SpellEffectDefinition> m_effect2;
    std::vector<DelayedEffect> m_delayedEffects;
    bool m_wasAlive = true;
};

} // namespace vusk::game
