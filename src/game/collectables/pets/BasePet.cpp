/*
 * Drives one pet as a small state machine with two parts: the state sets the speed and which
 * branch of UpdateTime runs, and the animation state sets the animator's flags and triggers.
 * UpdateTime carries the pet from patrol to chase to leap by watching a courier. The leap, chomp
 * and cheer have no timer here, so their end comes only when OnJumpFinished, OnChompFinished or
 * OnBuffAnimFinished is called. Buff and Return come from outside and may interrupt whatever the
 * pet is doing. Initialise must run before the pet can find couriers, since it supplies the
 * definition and the courier list.
 */
#include "game/collectables/pets/BasePet.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/pets/PetDefinition.h"
#include "game/collectables/pets/PetVisualDefinition.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

// Null while there is no environment manager, so callers treat each patrol or escape point as
// optional.
EnvironmentPresent* Present() {
    const auto dungeon = EnvironmentManager::Instance();
    return dungeon ? dungeon->EnvironmentPresent() : nullptr;
}

} // namespace

void BasePet::Describe(engine::Type<BasePet>& type) {
    type.Field("animator", &BasePet::m_animator)
        .Field("moveSpeed", &BasePet::m_moveSpeed)
        .Field("chaseSpeed", &BasePet::m_chaseSpeed)
        .Field("jumpSpeed", &BasePet::m_jumpSpeed)
        .Field("interactDistance", &BasePet::m_interactDistance)
        .Action("OnBuffAnimFinished", &BasePet::OnBuffAnimFinished)
        .Action("OnJumpFinished", &BasePet::OnJumpFinished)
        .Action("OnChompFinished", &BasePet::OnChompFinished);
}

// Flip runs after the direction is reset, so a figure left mirrored faces right again. The courier
// list is kept as a plain pointer and not copied: the vector must outlive the pet's use of it, and
// couriers added to it later are seen. With neither a list nor a present manager the pet still
// patrols but finds no target.
void BasePet::Initialise(std::shared_ptr<const PetDefinition> definition,
                         std::shared_ptr<const PetVisualDefinition> visualDefinition,
                         const std::vector<engine::Ref<BasePresent>>* couriers) {
    m_isMovingLeft = false;
    Flip();
    SetCurrentState(PetState::Patrolling);
    SetCurrentAnimState(PetAnimState::Walking);
    m_allPresents = couriers;
    if (const auto presents = couriers ? nullptr : PresentManager::Instance()) {
        m_allPresents = &presents->AllPresents();
    }
    m_definition = std::move(definition);
    m_visualDefinition = std::move(visualDefinition);
    m_pvpAttackMgr = PVPAttackRaidManager::Instance();
}

// Applies the stored pair again, so that speed and animator flags match it once the figure is
// switched back on. The state goes first because Attacking sets an animation state of its own.
void BasePet::OnEnable() {
    SetCurrentState(m_currentState);
    SetCurrentAnimState(m_currentAnimState);
}

// States.

void BasePet::SetCurrentState(PetState state) {
    switch (state) {
    case PetState::Idle:
    case PetState::Buffing: m_currentSpeed = {0, 0}; break;
    case PetState::Patrolling: m_currentSpeed = m_moveSpeed; break;
    case PetState::Chasing:
    case PetState::Escaping:
    case PetState::Returning: m_currentSpeed = m_chaseSpeed; break;
    case PetState::Attacking:
        m_currentSpeed = m_jumpSpeed;
        SetCurrentAnimState(PetAnimState::Attacking);
        break;
    // Win and Lose end up here: the return keeps the former state and speed.
    default: ZVKLog::Warning("Unsupported PetState: " + std::string(ToString(state))); return;
    }
    m_currentState = state;
    if ((state == PetState::Idle || state == PetState::Buffing || state == PetState::Patrolling) && m_animator) {
        m_animator->SetSpeed(1);
    }
}

void BasePet::SetCurrentAnimState(PetAnimState state) {
    if (state == PetAnimState::Turning) {
        ZVKLog::Warning("Unsupported animation for PetState: " + std::string(ToString(state)));
        return;
    }
    // Stored even without an animator, because UpdateTime compares and branches on this value.
    m_currentAnimState = state;
    engine::Animator* animator = m_animator.Get();
    if (!animator) {
        return;
    }
    // All three flags are written each time, so at most one is true. Attacking, Chomping and
    // Buffing clear all three and fire a trigger instead.
    animator->SetBool(IDLE_STATE, state == PetAnimState::Idling);
    animator->SetBool(WALK_STATE, state == PetAnimState::Walking);
    animator->SetBool(RUN_STATE, state == PetAnimState::Running);
    switch (state) {
    case PetAnimState::Attacking: animator->SetTrigger(ATTACK_STATE); break;
    case PetAnimState::Chomping: animator->SetTrigger(CHOMP_STATE); break;
    case PetAnimState::Buffing: animator->SetTrigger(BUFF_STATE); break;
    default: break;
    }
}

void BasePet::Buff() {
    SetCurrentState(PetState::Buffing);
    SetCurrentAnimState(PetAnimState::Buffing);
    if (m_visualDefinition) {
        PlaySound(m_visualDefinition->SpellSound());
    }
}

void BasePet::Return() {
    SetCurrentState(PetState::Returning);
    SetCurrentAnimState(PetAnimState::Running);
}

// The cheer held the pet at zero speed; Escaping gives it the chase speed. Arriving at the escape
// point does not change the state, so the pet stays in Escaping until another call, such as
// Return, moves it on.
void BasePet::OnBuffAnimFinished() {
    SetCurrentState(PetState::Escaping);
    SetCurrentAnimState(PetAnimState::Running);
}

void BasePet::OnJumpFinished() {
    ZVKLog::Warning("Jump finished");
    // A courier that was tapped or flew off during the leap is not tapped again.
    if (TargetStillValid()) {
        m_currentTarget->PresentTapped();
    }
    // Idle stops the pet for the chomp, and UpdateTime does nothing in that state, so the pet
    // stands still until OnChompFinished. The target is cleared only after its tap, since the tap
    // goes through it.
    SetCurrentState(PetState::Idle);
    m_currentTarget = nullptr;
    SetCurrentAnimState(PetAnimState::Chomping);
    if (m_visualDefinition) {
        PlaySound(m_visualDefinition->AttackFinishSound());
    }
}

void BasePet::OnChompFinished() {
    ZVKLog::Warning("Chomp finished");
    SetCurrentState(PetState::Patrolling);
    SetCurrentAnimState(PetAnimState::Walking);
}

// Each frame.

bool BasePet::AnyPopupOpen() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    return scenes && scenes->CurrentPopupOrSectionType() != PopupType::None;
}

void BasePet::UpdateTime(double deltaTime) {
    if (AnyPopupOpen() || !GetNode().IsActive()) {
        return;
    }
    // While the player's raid runs, every tick puts the pet back on patrol without a target and
    // returns before any movement, so no courier is tapped meanwhile.
    if (m_pvpAttackMgr && m_pvpAttackMgr->IsRaiding()) {
        SetCurrentState(PetState::Patrolling);
        m_currentTarget = nullptr;
        return;
    }
    const EnvironmentPresent* present = Present();
    switch (m_currentState) {
    case PetState::Patrolling: {
        if (m_currentTarget && !TargetStillValid()) {
            m_currentTarget = nullptr;
        }
        if (!m_currentTarget) {
            FindTarget();
        }
        // A courier may be picked while it is still walking; the chase waits until it stops. The
        // rest of this branch still runs in the same tick, so that one patrol step is already made
        // at chase speed.
        if (m_currentTarget && m_currentTarget->IsStopped()) {
            SetCurrentState(PetState::Chasing);
        }
        const engine::Node* left = present ? present->LeftPatrolLocation() : nullptr;
        const engine::Node* right = present ? present->RightPatrolLocation() : nullptr;
        const float x = GetNode().Position().x;
        // The direction is tested along with the border, so a pet still outside after turning does
        // not turn again. With the left point at 100, a pet at 98 turns right; a step to 99.6 is
        // still below 100, but it now moves right and keeps going.
        if (m_isMovingLeft && left && x < left->Position().x) {
            Turn(false);
        } else if (!m_isMovingLeft && right && x > right->Position().x) {
            Turn(true);
        }
        if (m_currentAnimState != PetAnimState::Walking) {
            SetCurrentAnimState(PetAnimState::Walking);
        }
        MoveForward(deltaTime);
        break;
    }
    case PetState::Chasing: {
        if (!TargetStillValid()) {
            DropTarget();
            break;
        }
        const engine::Node& target = m_currentTarget->GetNode();
        ChaseTarget(deltaTime, &target);
        // Measured after the step and along x alone. With the default speed and reach, a pet at
        // 300 and a courier at 435 are 135 apart; a tick of 0.1 moves the pet to 309, leaving 126,
        // which is within 130, so it leaps.
        const float distance = std::abs(target.Position().x - GetNode().Position().x);
        if (distance <= m_interactDistance) {
            if (m_visualDefinition) {
                PlaySound(m_visualDefinition->AttackSound());
            }
            SetCurrentState(PetState::Attacking);
        }
        break;
    }
    case PetState::Attacking:
        if (m_currentAnimState == PetAnimState::Attacking) {
            MoveForward(deltaTime);
        }
        break;
    case PetState::Escaping: ChaseTarget(deltaTime, present ? present->PetEscapeLocation() : nullptr); break;
    case PetState::Returning:
        if (ChaseTarget(deltaTime, present ? present->LeftPatrolLocation() : nullptr)) {
            SetCurrentState(PetState::Patrolling);
        }
        break;
    default: break;
    }
}

// Takes the first match in list order, not the nearest. The pet must belong to the location now
// shown, and the courier must be there too, untapped, patrolling and not an IVIPresent.
void BasePet::FindTarget() {
    if (!m_allPresents || !m_definition) {
        return;
    }
    const int environment = static_cast<int>(m_definition->Environment());
    if (environment != EnvironmentManager::CurrentEnvironmentIndex()) {
        return;
    }
    for (const engine::Ref<BasePresent>& candidate : *m_allPresents) {
        BasePresent* courier = candidate.Get();
        if (courier && !dynamic_cast<IVIPresent*>(courier) &&
            courier->CurrentState() == BasePresent::CourierState::Patrolling && !courier->Tapped() &&
            courier->EnvironmentIndex() == environment) {
            m_currentTarget = courier;
            return;
        }
    }
}

// Whether the courier is stopped is not asked, so one that walks on during a chase is still
// followed.
bool BasePet::TargetStillValid() const {
    const BasePresent* courier = m_currentTarget.Get();
    return courier && !courier->Tapped() && courier->CurrentState() == BasePresent::CourierState::Patrolling;
}

void BasePet::DropTarget() {
    m_currentTarget = nullptr;
    SetCurrentState(PetState::Patrolling);
    SetCurrentAnimState(PetAnimState::Walking);
}

// Returns true when a step was taken, false without a target or when the pet is already at exactly
// the target's x. In that last case it keeps its facing, as there is no side to turn to.
bool BasePet::ChaseTarget(double deltaTime, const engine::Node* target) {
    if (!target) {
        ZVKLog::Warning("BasePet: No target to chase!");
        return false;
    }
    const float targetX = target->Position().x;
    const float x = GetNode().Position().x;
    if (targetX == x) {
        if (m_currentAnimState != PetAnimState::Running) {
            SetCurrentAnimState(PetAnimState::Running);
        }
        return false;
    }
    const bool moveLeft = targetX < x;
    if (moveLeft != m_isMovingLeft) {
        Turn(moveLeft);
    }
    MoveForward(deltaTime);
    if (m_currentAnimState != PetAnimState::Running) {
        SetCurrentAnimState(PetAnimState::Running);
    }
    return true;
}

void BasePet::Turn(bool moveLeft) {
    m_isMovingLeft = moveLeft;
    Flip();
}

// Only x is mirrored by the direction; a y speed is added as it stands. At speed 100 and a tick of
// 0.02, a pet moving left goes from 500 to 498.
void BasePet::MoveForward(double deltaTime) {
    engine::Vec3 position = GetNode().Position();
    const auto step = static_cast<float>(deltaTime);
    position.x += (m_isMovingLeft ? -m_currentSpeed.x : m_currentSpeed.x) * step;
    position.y += m_currentSpeed.y * step;
    GetNode().SetPosition(position);
}

// Sets the sign from the direction instead of negating, so repeated calls change nothing and the
// figure's size is kept: -0.8 becomes 0.8 when moving right and stays 0.8 on a second call.
void BasePet::Flip() {
    engine::Vec2 scale = GetNode().LocalScale();
    scale.x = m_isMovingLeft ? -std::abs(scale.x) : std::abs(scale.x);
    GetNode().SetLocalScale(scale);
}

void BasePet::PlaySound(SFXAudioKey key) const {
    if (key != SFXAudioKey::None) {
        // The qualifier is needed: the unqualified name would find this method and call itself.
        game::PlaySound(key);
    }
}

} // namespace vusk::game
