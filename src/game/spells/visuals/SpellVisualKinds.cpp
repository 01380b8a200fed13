/*
 * Plays spell visuals through named animator parameters: a single trigger, a flag held while the
 * look lasts, or separate in and out triggers. The looping kinds run the base step first, then
 * poll their target and call Kill when it is null or no longer alive. The Describe methods bind
 * the parameter names to content fields.
 */
#include "game/spells/visuals/SpellVisualKinds.h"

#include "engine/animation/Animator.h"
#include "game/spells/DamageInfo.h"
#include "game/spells/visuals/SpellVisualStage.h"

namespace vusk::game {

void SimpleSpellVisual::Describe(engine::Type<SimpleSpellVisual>& type) {
    type.Base<SpellVisual>().Field("animatorTrigger", &SimpleSpellVisual::m_animatorTrigger);
}

// Step compares the shown location with this one and renews the flag only when they match. If
// location 2 is shown at the start, steps taken while location 0 is shown leave the animator
// alone.
void LoopingSpellVisual::OnStart() {
    m_currentEnvironmentIndex = SpellVisualStage::ShownEnvironmentIndex();
}

void LoopingSpellVisual::StartEffect() {
    if (engine::Animator* animator = Animator(); animator && !m_animatorTrigger.empty()) {
        animator->SetBool(m_animatorTrigger, true);
    }
}

void LoopingSpellVisual::StopEffect() {
    if (engine::Animator* animator = Animator(); animator && !m_animatorTrigger.empty()) {
        animator->SetBool(m_animatorTrigger, false);
    }
}

void LoopingSpellVisual::Step(float deltaTime) {
    SimpleSpellVisual::Step(deltaTime);
    // Asked after the base step, which may have changed either answer. A look that has not started
    // is left alone even if its target is null.
    if (IsKilled() || !HasStarted()) {
        return;
    }
    ISpellLocation* target = Target();
    if (!target || !target->IsAlive()) {
        Kill();
        return;
    }
    // Coming back to the location rewinds the animator, which forgets the flag.
    if (SpellVisualStage::ShownEnvironmentIndex() == m_currentEnvironmentIndex) {
        StartEffect();
    }
}

void InOutLoopingSpellVisual::Describe(engine::Type<InOutLoopingSpellVisual>& type) {
    type.Base<SpellVisual>()
        .Field("inAnimatorTrigger", &InOutLoopingSpellVisual::m_inAnimatorTrigger)
        .Field("outAnimatorTrigger", &InOutLoopingSpellVisual::m_outAnimatorTrigger);
}

void InOutLoopingSpellVisual::Step(float deltaTime) {
    SpellVisual::Step(deltaTime);
    ISpellLocation* target = Target();
    if (!IsKilled() && HasStarted() && (!target || !target->IsAlive())) {
        Kill();
    }
}

void DamageTriggerLoopingSpellVisual::Describe(engine::Type<DamageTriggerLoopingSpellVisual>& type) {
    type.Base<InOutLoopingSpellVisual>()
        .Field("damageReceivedTrigger", &DamageTriggerLoopingSpellVisual::m_damageReceivedTrigger)
        .Field("damageType", &DamageTriggerLoopingSpellVisual::m_damageType);
}

void DamageTriggerLoopingSpellVisual::OnDamageReceived(const DamageInfo& damageInfo) {
    if (m_damageType == DamageType::None || damageInfo.Type() == m_damageType) {
        FireTrigger(m_damageReceivedTrigger);
    }
}

} // namespace vusk::game
