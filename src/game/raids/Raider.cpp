/*
 * Walks one raider through a location as a state machine that Update advances. Position runs from
 * 0 to 1 within a room, and the room index counts up from -1, the stretch before the first room;
 * reaching 1 leads to the next unlocked floor, while a living defender stops the raider at an
 * attack slot handed out by the character manager. Knockback, stuns and special attacks interrupt
 * the walk and hand back to it through the previous state or a fresh walking state.
 * UpdateAttacking merely announces a blow; DealDamage, which Update does not call itself, applies
 * it.
 */
#include "game/raids/Raider.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/raids/IRaidEnvironment.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game {
namespace {

// Callers must allow for an empty result. Without the manager a raider finds no defender, takes no
// slot and uses 1.0, the far end of the room, as its attack position.
engine::Ref<CharacterManager> Characters() {
    return ManagerCollection::Get<CharacterManager>();
}

} // namespace

// The environment is a raw pointer that must outlive the raider; without one the index is -1 and
// the first room change ends in ReachedEnd. The party is held weakly.
Raider::Raider(Construction construction, std::shared_ptr<const CharacterTables> tables,
               std::shared_ptr<const CharacterDefinition> definition, int level, Teams team, int raiderIndex,
               const IRaidEnvironment* environment, std::weak_ptr<RaidingParty> party)
    : Character(construction, std::move(tables), std::move(definition), level),
      m_team(team),
      m_party(std::move(party)),
      m_environment(environment),
      m_raidPartyIndex(raiderIndex) {
    m_roomIndex = -1;
    m_environmentIndex = environment ? environment->Index() : -1;
    m_slotRangeBand = Definition().AttackRange();
}

std::string Raider::ToString() const {
    return Format("Raider {0}", Definition().ID());
}

void Raider::OnSpellCast(ISpell& spell) {
    if (&spell == &ActiveSpell()) {
        m_specialAttack = true;
    }
}

// Both states are set before the event, so listeners see the new one. Just one earlier state is
// remembered, and a pending special attack is dropped by the change.
void Raider::EnterState(State state) {
    m_previousState = m_currentState;
    m_currentState = state;
    m_specialAttack = false;
    OnStateChanged.Raise();
}

void Raider::SetState(State state) {
    if (state != m_currentState) {
        EnterState(state);
    }
}

void Raider::Spawn() {
    // The largest double counts as a cooldown long over, so the first blow need not wait; adding a
    // frame's time to it leaves it unchanged instead of overflowing.
    m_cooldownTimeElapsed = std::numeric_limits<double>::max();
    m_roomIndex = -1;
    if (IsAlive()) {
        SetState(State::EnteringEnvironment);
        PassiveSpell().EnterCooldown();
        ActiveSpell().EnterCooldown();
        StolenSpell().EnterCooldown();
    }
    OnSpawn.Raise();
}

void Raider::Update(double deltaTime) {
    m_cooldownTimeElapsed += deltaTime;
    if (IsAlive()) {
        if (m_currentState == State::Dead) {
            EnterState(m_roomIndex >= 0 ? State::MovingThroughRoom : State::EnteringEnvironment);
        }
        if (m_currentState != State::WaitingForSpawn) {
            ActiveSpell().OnTimer();
            PassiveSpell().OnTimer();
            StolenSpell().OnTimer();
        }
    } else if (m_currentState != State::Dead) {
        if (m_currentState == State::WaitingForSpawn) {
            engine::LogWarning("Raider killed while waiting for spawn");
            // The glide to 0.2 is set up before the state becomes Dead, because UpdateKnockBack
            // serves the Dead state too and goes on moving the body.
            KnockBackTo(0.2F);
        }
        LeaveAttackSlot();
        SetState(State::Dead);
    }

    const bool stunned = DetermineIfStunned();
    // A raider already stunned ends its frame here; one newly stunned goes on through the switch
    // to UpdateStunned. An interrupted blow left marked in m_isAttacking would block walking and
    // attacking afterwards, so both paths clear it.
    if (stunned) {
        if (m_currentState == State::Stunned) {
            m_cooldownTimeElapsed += deltaTime;
            m_isAttacking = false;
            OnStateUpdated.Raise();
            return;
        }
        SetState(State::Stunned);
    }

    switch (m_currentState) {
    case State::EnteringEnvironment:
    case State::MovingThroughRoom:
        if (!m_isAttacking) {
            MoveForward(deltaTime);
            if (m_currentState == State::EnteringEnvironment) {
                UpdateEnteringEnvironment();
            } else {
                UpdateMovingThroughRoom();
            }
        }
        if (m_specialAttack && m_currentState != State::SpecialAttack) {
            SetState(State::SpecialAttack);
        }
        break;
    case State::Stunned: UpdateStunned(stunned, deltaTime); break;
    case State::Attacking: UpdateAttacking(); break;
    case State::SpecialAttack: OnStateUpdated.Raise(); break;
    case State::KnockBack:
    case State::Dead: UpdateKnockBack(deltaTime); break;
    case State::ChangingRoom: UpdateChangingRoom(); break;
    case State::Victory: UpdateVictory(deltaTime); break;
    default: break;
    }
}

void Raider::MoveForward(double deltaTime) {
    const double step = std::max(0.0, DetermineModifiedMovementSpeedInRoomUnits() * deltaTime);
    m_roomPosition += static_cast<float>(step);
}

void Raider::UpdateEnteringEnvironment() {
    m_targetPosition = 1;
    if (m_roomPosition < 1) {
        OnStateUpdated.Raise();
    } else {
        SetState(State::ChangingRoom);
    }
}

// Aims for the far end of the room unless a living defender is there. The slot is claimed before
// its position is asked for. With a slot at 0.6, a raider at 0.55 keeps walking; at 0.62 it
// switches to Attacking, which then sets it back to 0.6.
void Raider::UpdateMovingThroughRoom() {
    float target = 1;
    State next = State::ChangingRoom;
    if (const auto defender = GetDefenderInCurrentRoom(); defender && defender->IsAlive()) {
        EnterAttackSlot();
        target = DetermineAttackPosition();
        next = State::Attacking;
    }
    m_targetPosition = target;
    if (target > m_roomPosition) {
        OnStateUpdated.Raise();
    } else {
        SetState(next);
    }
}

void Raider::UpdateStunned(bool stunned, double deltaTime) {
    if (stunned) {
        m_cooldownTimeElapsed += deltaTime;
        m_isAttacking = false;
        OnStateUpdated.Raise();
    } else if (m_previousState == State::SpecialAttack || m_previousState == State::Stunned) {
        // The stun cut the special attack short, and its clip will not report an end any more: walk on.
        SetState(m_roomIndex >= 0 ? State::MovingThroughRoom : State::EnteringEnvironment);
    } else {
        SetState(m_previousState);
    }
}

// The defender is checked before the running blow, so its death lets the raider leave this state
// even in mid-swing. If the slot has moved ahead, the raider walks to it first. Once Attack is
// raised, m_isAttacking holds off the next blow until it is cleared.
void Raider::UpdateAttacking() {
    const auto defender = GetDefenderInCurrentRoom();
    if (!defender || !defender->IsAlive()) {
        SetState(State::MovingThroughRoom);
        return;
    }
    if (m_isAttacking) {
        return;
    }
    EnterAttackSlot();
    const float position = DetermineAttackPosition();
    m_targetPosition = position;
    if (position > m_roomPosition) {
        SetState(State::MovingThroughRoom);
        return;
    }
    m_roomPosition = position;
    OnStateUpdated.Raise();
    if (CanAttackFromCurrentSlot() && m_cooldownTimeElapsed > DetermineAttackCooldownTime()) {
        m_cooldownTimeElapsed = 0;
        m_isAttacking = true;
        Attack.Raise();
    }
}

void Raider::UpdateChangingRoom() {
    // The slot is given up while the room index still names the room being left.
    LeaveAttackSlot();
    if (!m_environment || !m_environment->FloorIsUnlocked(m_roomIndex + 1)) {
        SetState(State::ReachedEnd);
        return;
    }
    if (m_skipEmptyRooms && m_roomIndex == -1) {
        m_roomPosition = 0;
        m_roomIndex = 0;
        while (m_environment->FloorIsUnlocked(m_roomIndex + 1) && !IsDefended(m_roomIndex + 1)) {
            ++m_roomIndex;
        }
    } else {
        m_roomPosition = 0;
        ++m_roomIndex;
    }
    SetState(State::MovingThroughRoom);
}

bool Raider::IsDefended(int roomIndex) const {
    const auto characters = Characters();
    const auto defender = characters ? characters->GetDefender(m_environmentIndex, roomIndex) : nullptr;
    return defender && defender->IsAlive();
}

// Resistance is a share: 0.25 turns a push of 0.4 into 0.3, so a raider at 0.5 is sent to 0.2. At
// 1 or more the push is zero, yet the raider still enters KnockBack.
void Raider::Knockback(float pushInRoomUnits) {
    const float push = std::max(0.0F, (1 - Definition().PushbackResistancePercentage()) * pushInRoomUnits);
    KnockBackTo(m_roomPosition - push);
}

void Raider::KnockBackTo(float roomPosition) {
    m_knockbackTargetPosition = std::clamp(roomPosition, 0.0F, 1.0F);
    m_knockbackMoveTime = std::fabs(m_roomPosition - roomPosition) / KNOCKBACK_SPEED;
    SetState(State::KnockBack);
}

// The remaining time doubles as the smoothing time, so the glide tightens as it runs out.
// Smoothing merely approaches the target, so the living are put exactly on it at the end; the dead
// stay where they lie.
void Raider::UpdateKnockBack(double deltaTime) {
    m_knockbackMoveTime -= static_cast<float>(deltaTime);
    if (m_knockbackMoveTime > 0) {
        m_roomPosition = SmoothDamp(m_roomPosition, m_knockbackTargetPosition, m_knockbackVelocity, m_knockbackMoveTime,
                                    std::numeric_limits<float>::infinity(), static_cast<float>(deltaTime));
        Vorlan::ZVKLog::Debug("Knockback: {0}->{1} over {3}s({2}s) at {4}", m_roomPosition, m_knockbackTargetPosition,
                              m_knockbackMoveTime, KNOCKBACK_SPEED, m_knockbackVelocity);
        OnStateUpdated.Raise();
        return;
    }
    if (m_currentState == State::Dead) {
        OnStateUpdated.Raise();
        return;
    }
    m_roomPosition = m_knockbackTargetPosition;
    SetState(State::MovingThroughRoom);
}

void Raider::Victory(float victoryPosition) {
    m_targetPosition = victoryPosition;
    SetState(State::Victory);
}

void Raider::UpdateVictory(double deltaTime) {
    if (m_roomPosition < m_targetPosition) {
        m_roomPosition =
            SmoothDamp(m_roomPosition, m_targetPosition, m_knockbackVelocity, 1, 10, static_cast<float>(deltaTime));
        OnStateUpdated.Raise();
    }
}

// Eases current towards target like a critically damped spring, carrying speed between calls in
// velocity. From 0 to 1 with no speed, a smoothTime of 1 and a deltaTime of 0.1, omega is 2, x is
// 0.2 and e about 0.819, giving a result near 0.017 and a velocity near 0.33.
float Raider::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                         float deltaTime) {
    smoothTime = std::max(0.0001F, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1 / (1 + x + 0.48F * x * x + 0.235F * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = (current - change) + (change + temp) * e;
    // A step past the target is cut back to it and the speed set to zero, so the value does not
    // swing around it.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / deltaTime;
    }
    return result;
}

// Lands on the last floor of the unbroken run of unlocked ones, passing the rooms between without
// a fight.
void Raider::JumpToBottom() {
    if (m_currentState == State::ReachedEnd || !m_environment || !m_environment->FloorIsUnlocked(m_roomIndex + 1)) {
        return;
    }
    LeaveAttackSlot();
    while (m_environment->FloorIsUnlocked(m_roomIndex + 1)) {
        ++m_roomIndex;
    }
    m_roomPosition = 0;
    SetState(State::MovingThroughRoom);
}

void Raider::OnSpecialAttackComplete() {
    if (m_currentState != State::SpecialAttack || m_previousState == State::SpecialAttack) {
        return;
    }
    if (m_previousState == State::Stunned) {
        // A stun came in between; the stun is over, so the raider walks on rather than standing stunned for ever.
        SetState(m_roomIndex >= 0 ? State::MovingThroughRoom : State::EnteringEnvironment);
        return;
    }
    SetState(m_previousState);
}

std::shared_ptr<Defender> Raider::GetDefenderInCurrentRoom() const {
    const auto characters = Characters();
    return characters ? characters->GetDefender(m_environmentIndex, m_roomIndex) : nullptr;
}

void Raider::EnterAttackSlot() {
    const auto characters = Characters();
    if (!characters) {
        return;
    }
    // Giving up the slot here makes the check below assign a new one; a raider that keeps its slot
    // is not assigned again.
    if (characters->ShouldRaiderMoveForward(*this)) {
        LeaveAttackSlot();
    }
    if (!HasAttackSlot()) {
        characters->AssignAttackerToSlot(*this);
    }
}

void Raider::LeaveAttackSlot() {
    if (const auto characters = Characters()) {
        characters->VacateSlot(*this);
    }
    ClearSlot();
}

void Raider::SetSlot(Range band, int index) {
    m_slotRangeBand = band;
    m_slotIndex = index;
}

void Raider::ClearSlot() {
    m_slotIndex = -1;
    m_slotRangeBand = Definition().AttackRange();
}

// The bands are compared by enumerator order: a slot band no higher than the raider's current one
// is within reach.
bool Raider::CanAttackFromCurrentSlot() const {
    return HasAttackSlot() && static_cast<int>(m_slotRangeBand) <= static_cast<int>(GetCurrentAttackRangeBand());
}

float Raider::DetermineAttackPosition() const {
    const auto characters = Characters();
    return characters ? characters->DetermineAttackSlotPosition(*this) : 1.0F;
}

void Raider::DealDamage() {
    // The local shared pointer keeps the defender alive through the hooks below, even if the blow
    // kills it.
    const auto defender = GetDefenderInCurrentRoom();
    if (!defender) {
        return;
    }
    // Ranged attackers stop here: the damage and spell hooks below are for blows struck directly.
    if (static_cast<int>(Definition().AttackRange()) >= static_cast<int>(Range::Ranged)) {
        FireProjectile(defender);
        return;
    }
    const int amount =
        static_cast<int>(std::floor(ModifyAttackDamage(static_cast<float>(GenerateRandomUnmodifiedAttackDamage()))));
    const bool killed = defender->Damage(DamageInfo(amount, DamageType::Raider, FactionAffiliation()));
    DealDamageTarget.Raise();
    // Each spell is read when its turn comes, since a hook may swap the one after it.
    defender->ActiveSpell().WhenAttacked(this);
    defender->PassiveSpell().WhenAttacked(this);
    defender->StolenSpell().WhenAttacked(this);
    defender->SpellOnSelfRevive().WhenAttacked(this);
    defender->SpellOnSelfRevive2().WhenAttacked(this);
    ActiveSpell().OnAttack(defender.get());
    PassiveSpell().OnAttack(defender.get());
    StolenSpell().OnAttack(defender.get());
    if (killed) {
        ActiveSpell().OnKilledEnemy();
        PassiveSpell().OnKilledEnemy();
        StolenSpell().OnKilledEnemy();
    }
}

// The slot is freed at the moment of death instead of waiting for the next Update to notice it.
void Raider::OnKilled() {
    Character::OnKilled();
    LeaveAttackSlot();
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnRaidAttackerKilled(*this);
    }
}

} // namespace vusk::game
