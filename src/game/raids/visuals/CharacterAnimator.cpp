/*
 * Turns game requests into triggers, booleans, layer weights and speed on a figure's animator.
 * OnCreate finds the animator and notes which exclusive parameters its controller has; later
 * requests build on both. Most actions first withdraw or clear whatever could compete with them,
 * because a trigger that has not been consumed stays pending and could fire later. Stun and
 * RestoreAfterStun work as a pair through the animator's speed, and OnAttackCompleted carries the
 * end of a blow back to the unit and to listeners.
 */
#include "game/raids/visuals/CharacterAnimator.h"

#include "engine/animation/Animator.h"
#include "game/raids/RaidCharacter.h"
#include "game/spells/ISpellTarget.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {
namespace {

constexpr engine::AnimatorId DEATH = "Death";
constexpr engine::AnimatorId ATTACK = "Attack";
constexpr engine::AnimatorId HURT = "Hurt";
constexpr engine::AnimatorId WALK = "Walk";
constexpr engine::AnimatorId IDLE = "Idle";
constexpr engine::AnimatorId SPECIAL = "Special";
constexpr engine::AnimatorId HIT_FLASH = "HitFlash";
constexpr engine::AnimatorId VICTORY = "Victory";
constexpr engine::AnimatorId TRIGGERED = "Triggered";
constexpr engine::AnimatorId COOLDOWN = "Cooldown";
constexpr engine::AnimatorId FRENZY = "Frenzy";
constexpr engine::AnimatorId RETREAT = "Retreat";

} // namespace

void CharacterAnimator::Describe(engine::Type<CharacterAnimator>& type) {
    type.Field("animator", &CharacterAnimator::m_animator);
}

void CharacterAnimator::OnCreate() {
    // An animator set in the template wins; the children are searched only when none is set. This
    // must come before the loop, since HasParameter answers false without an animator.
    if (!m_animator) {
        m_animator = GetComponentInChildren<engine::Animator>(engine::Search::All);
    }
    for (const char* name : EXCLUSIVE_PARAMETERS) {
        if (HasParameter(name)) {
            m_exclusiveParameters.emplace_back(name);
        }
    }
}

bool CharacterAnimator::HasParameter(engine::AnimatorId parameter) const {
    return m_animator && m_animator->HasParameter(parameter);
}

bool CharacterAnimator::HasLayer(std::string_view name) const {
    return m_animator && m_animator->FindLayer(name).has_value();
}

void CharacterAnimator::SetExclusiveTrigger(engine::AnimatorId trigger) {
    // A true answer also proves that the animator exists, so the code below uses it unchecked. An
    // unknown trigger returns here and leaves the other pending requests alone.
    if (!HasParameter(trigger)) {
        return;
    }
    // With Walk pending, a request for Idle withdraws Walk, and Special if the controller has it,
    // before Idle is set.
    for (const engine::AnimatorId other : m_exclusiveParameters) {
        if (other != trigger) {
            m_animator->ResetTrigger(other);
        }
    }
    m_animator->SetTrigger(trigger);
}

void CharacterAnimator::SetLayerWeight(std::string_view layer, float weight) {
    if (!m_animator) {
        return;
    }
    if (const auto index = m_animator->FindLayer(layer)) {
        m_animator->SetLayerWeight(*index, weight);
    }
}

// Death is set as a boolean and holds until it is cleared, so Attack, Special, Walk and Idle call
// this first; otherwise the figure could be drawn back into dying.
void CharacterAnimator::Revive() {
    if (HasParameter(RETREAT)) {
        m_animator->SetBool(RETREAT, false);
    }
    if (HasParameter(DEATH)) {
        m_animator->SetBool(DEATH, false);
    }
}

// Attack is not among the exclusive triggers, so a pending Walk or Idle stays pending beside it.
void CharacterAnimator::Attack() {
    Revive();
    if (m_animator) {
        m_animator->SetTrigger(ATTACK);
    }
}

void CharacterAnimator::Special() {
    Revive();
    SetExclusiveTrigger(SPECIAL);
}

void CharacterAnimator::Walk() {
    Revive();
    SetExclusiveTrigger(WALK);
}

void CharacterAnimator::Idle() {
    Revive();
    // Recharge withdraws the Idle trigger on a trap's controller, so it has to run before Idle is
    // set at the end; the other way round the request would be lost.
    Recharge();
    if (HasParameter(DEATH)) {
        m_animator->ResetTrigger(VICTORY);
    }
    SetExclusiveTrigger(IDLE);
}

void CharacterAnimator::Hurt() {
    if (HasParameter(HURT)) {
        m_animator->SetTrigger(HURT);
    }
    if (HasParameter(HIT_FLASH)) {
        m_animator->SetTrigger(HIT_FLASH);
    }
}

void CharacterAnimator::Death() {
    if (!m_animator) {
        return;
    }
    // Pending blows and rage are withdrawn first so that they can't pull the figure out of dying.
    // The rage layer goes to weight 0 because it would otherwise still lie over the pose.
    m_animator->ResetTrigger(ATTACK);
    if (HasParameter(SPECIAL)) {
        m_animator->ResetTrigger(SPECIAL);
    }
    if (HasParameter(FRENZY)) {
        m_animator->ResetTrigger(FRENZY);
    }
    if (HasParameter(DEATH)) {
        m_animator->SetBool(DEATH, true);
    }
    SetLayerWeight(RAGE_LAYER_NAME, 0);
}

void CharacterAnimator::Victory(bool doRetreat) {
    if (!m_animator) {
        return;
    }
    m_animator->ResetTrigger(IDLE);
    m_animator->ResetTrigger(ATTACK);
    if (HasParameter(SPECIAL)) {
        m_animator->ResetTrigger(SPECIAL);
    }
    // A figure asked to retreat whose controller has no such parameter cheers instead, if it can.
    if (doRetreat && HasParameter(RETREAT)) {
        Vorlan::ZVKLog::Warning("SetTrigger retreat!");
        m_animator->SetTrigger(RETREAT);
    } else if (HasParameter(VICTORY)) {
        m_animator->SetTrigger(VICTORY);
    }
}

void CharacterAnimator::Stun() {
    if (!m_animator) {
        return;
    }
    // A state without a name leaves the previously remembered one in place.
    if (const engine::AnimatorStateInfo state = m_animator->CurrentState(0); !state.name.empty()) {
        m_stunnedClip = std::string(state.name);
    }
    // Speed 0 is also the mark by which RestoreAfterStun recognises a frozen figure.
    m_animator->SetSpeed(0);
}

void CharacterAnimator::RestoreAfterStun() {
    // Only a frozen figure is thawed. Restarting the remembered state at every later change would replay it, with
    // its blows, long after the stun.
    if (!m_animator || m_animator->Speed() != 0) {
        return;
    }
    // If no state was remembered, or the first layer lacks it, only the speed is restored and the
    // figure goes on from its frozen pose.
    if (!m_stunnedClip.empty() && m_animator->HasState(m_stunnedClip, 0)) {
        m_animator->Play(m_stunnedClip, 0);
    }
    m_animator->SetSpeed(1);
}

void CharacterAnimator::RageStart() {
    if (HasParameter(FRENZY)) {
        m_animator->SetTrigger(FRENZY);
    }
    SetLayerWeight(RAGE_LAYER_NAME, 1);
}

void CharacterAnimator::RageEnd() {
    SetLayerWeight(RAGE_LAYER_NAME, 0);
}

void CharacterAnimator::Trigger() {
    // Having this parameter is what marks a controller as a trap's; Exhaust and Recharge use the
    // same test, and for other figures all three do nothing.
    if (!HasParameter(TRIGGERED)) {
        return;
    }
    // Clears the cooldown first, so that a trap marked as exhausted is no longer held there when
    // it fires.
    Recharge();
    m_animator->ResetTrigger(IDLE);
    m_animator->SetTrigger(TRIGGERED);
}

void CharacterAnimator::Exhaust() {
    if (!HasParameter(TRIGGERED)) {
        return;
    }
    m_animator->ResetTrigger(IDLE);
    // The cooldown is a boolean, so it lasts until Recharge clears it, directly or by way of
    // Trigger or Idle.
    m_animator->SetBool(COOLDOWN, true);
}

void CharacterAnimator::Recharge() {
    if (!HasParameter(TRIGGERED)) {
        return;
    }
    m_animator->ResetTrigger(IDLE);
    m_animator->SetBool(COOLDOWN, false);
}

bool CharacterAnimator::IsCurrentState(std::string_view name) const {
    const engine::AnimatorId id(name);
    return HasParameter(id) && m_animator->CurrentState(0).IsName(id);
}

bool CharacterAnimator::IsComplete(std::string_view name) const {
    const engine::AnimatorId id(name);
    if (!HasParameter(id)) {
        return false;
    }
    const engine::AnimatorStateInfo state = m_animator->CurrentState(0);
    // While another state plays the answer is true. In the named state, a normalised time of 0.4
    // gives false and 1.2 gives true, as 1 marks one full pass.
    return !state.IsName(id) || state.normalisedTime >= 1;
}

void CharacterAnimator::OnAttackCompleted() {
    // A trap's view is a raid character too, whose unit is the trap.
    engine::Node* parent = GetNode().Parent();
    if (auto* view = parent ? parent->GetComponent<RaidCharacter>() : nullptr; view && view->Unit()) {
        // The unit is reset before the event is raised, so listeners meet a unit that has already
        // been told. The event is raised even when no view or unit is found.
        view->Unit()->ResetAttack();
    }
    AttackCompleted.Raise();
}

} // namespace vusk::game
