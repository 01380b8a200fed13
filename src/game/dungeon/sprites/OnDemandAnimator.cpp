/*
 * Passes triggers and bools on to an animator, switching it on first. Once on, it stays on until
 * DisableAnimator is called. Without an animator the calls do nothing.
 */
#include "game/dungeon/sprites/OnDemandAnimator.h"

#include "engine/animation/Animator.h"

namespace vusk::game {

void OnDemandAnimator::Describe(engine::Type<OnDemandAnimator>& type) {
    type.Field("disableOnCreate", &OnDemandAnimator::m_disableOnCreate)
        .Field("animator", &OnDemandAnimator::m_animator);
}

void OnDemandAnimator::OnCreate() {
    if (m_disableOnCreate) {
        DisableAnimator();
    }
}

// Also false when no animator is set.
bool OnDemandAnimator::IsAnimatorEnabled() const {
    return m_animator && m_animator->IsEnabled();
}

void OnDemandAnimator::DisableAnimator() {
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

void OnDemandAnimator::Enable() {
    if (m_animator) {
        m_animator->SetEnabled(true);
    }
}

void OnDemandAnimator::SetTrigger(engine::AnimatorId id) {
    // Switched on before the trigger is set, so that the trigger reaches an enabled animator.
    Enable();
    if (m_animator) {
        m_animator->SetTrigger(id);
    }
}

// Setting false switches the animator on as well, since the value plays no part in that.
void OnDemandAnimator::SetBool(engine::AnimatorId id, bool enable) {
    Enable();
    if (m_animator) {
        m_animator->SetBool(id, enable);
    }
}

void OnDemandAnimator::ResetTrigger(engine::AnimatorId id) {
    if (m_animator) {
        m_animator->ResetTrigger(id);
    }
}

} // namespace vusk::game
