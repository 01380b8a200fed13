/*
 * Steps one shot through launch, flight, impact and death. `Spawn` fixes where it starts and how
 * hard it hits; after that `Update` moves it and watches the clock, while `Continue` and
 * `OnAnimationComplete` bring in the view's reports. Flight ends by position, the other states by
 * report or timeout. Setting health to 0 is the last step, on which the projectile manager drops
 * the shot.
 */
#include "game/raids/Projectile.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "game/collectables/characters/Defender.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

Projectile::Projectile(Construction construction, std::shared_ptr<const CharacterTables> tables,
                       std::shared_ptr<const CharacterDefinition> definition, int level, int projectileIndex)
    : Character(construction, std::move(tables), std::move(definition), level), m_projectileIndex(projectileIndex) {
    m_roomIndex = 0;
}

std::string Projectile::ToString() const {
    return Format("PROJECTILE #{0}", m_projectileIndex);
}

Teams Projectile::Team() const {
    return m_team;
}

void Projectile::Spawn(int environmentIndex, const std::shared_ptr<Character>& attacker,
                       const std::shared_ptr<Character>& target) {
    m_elapsedTime = 0;
    m_environmentIndex = environmentIndex;
    m_attacker = attacker;
    m_target = target;
    m_team = attacker ? attacker->Team() : Teams::Player;
    if (attacker) {
        m_roomIndex = attacker->RoomIndex();
        m_roomPosition = attacker->RoomPosition();
    }
    // Without a target the shot aims at its own starting point, so it arrives as soon as it moves.
    m_lastAim = target ? target->RoomPosition() : m_roomPosition;
    const float roll = static_cast<float>(GenerateRandomUnmodifiedAttackDamage());
    // The damage is settled here, so later changes to the attacker do not alter a shot in flight.
    // Fractions are dropped: 13.8 becomes 13.
    const auto amount = static_cast<int>(std::floor(attacker ? attacker->ModifyAttackDamage(roll) : roll));
    const bool byDefender = dynamic_cast<const Defender*>(attacker.get()) != nullptr;
    m_damage = DamageInfo(amount, byDefender ? DamageType::Defender : DamageType::Raider);
}

void Projectile::SetState(State state) {
    const State old = m_currentState;
    m_currentState = state;
    // Setting the same state again neither restarts the clock nor raises the event. With no
    // listener the clock runs on, and time spent in the earlier state counts toward the next
    // timeout.
    if (state != old && OnStateChanged.HasListeners()) {
        m_elapsedTime = 0;
        OnStateChanged.Raise();
    }
}

float Projectile::Direction() const {
    const auto attacker = m_attacker.lock();
    const auto target = m_target.lock();
    if (!attacker || !target) {
        return 1;
    }
    // Measured from the attacker and not from the shot, so a long step that carries the shot past
    // its target does not turn it round. Equal positions give 1.
    const float difference = target->RoomPosition() - attacker->RoomPosition();
    return difference < 0 ? -1.0F : 1.0F;
}

void Projectile::MoveForward(double deltaTime) {
    // A negative speed or time step leaves the shot where it is instead of flying it backward.
    const double step = std::max(0.0, DetermineProjectileSpeedInRoomUnits() * deltaTime);
    m_roomPosition += Direction() * static_cast<float>(step);
}

void Projectile::Update(double deltaTime) {
    m_elapsedTime += deltaTime;
    switch (m_currentState) {
    case State::Launch:
        OnStateUpdated.Raise();
        if (m_elapsedTime > STATE_TIME_OUT) {
            engine::LogWarning("Projectile: Timed out waiting for launch animation to complete");
            // A listener of the update raised above may already have moved the shot on, so the
            // state is read again before it is forced.
            if (m_currentState == State::Launch) {
                SetState(State::InFlight);
            }
        }
        break;
    case State::InFlight: {
        // The shot hangs still until `OnAnimationComplete` clears the flag.
        if (m_waitForWindUp) {
            break;
        }
        MoveForward(deltaTime);
        const auto target = m_target.lock();
        // A shot whose target has gone flies to where the target was last and hits nothing.
        const float aim = target ? target->RoomPosition() : m_lastAim;
        m_lastAim = aim;
        const float d = Direction();
        // The size makes the shot land short of the target's centre: with the aim at 0.6 and size
        // 0.1 it flies on up to 0.5 going right, or down to 0.7 going left.
        if ((d > 0 && m_roomPosition <= aim - m_size) || (d <= 0 && m_roomPosition >= aim + m_size)) {
            OnStateUpdated.Raise();
        } else {
            SetState(State::Impact);
        }
        break;
    }
    case State::Impact:
        if (const auto target = m_target.lock()) {
            m_lastAim = target->RoomPosition();
        }
        // From impact on the shot sticks to its target and follows it, or stays at the last known
        // spot.
        m_roomPosition = m_lastAim;
        OnStateUpdated.Raise();
        if (m_elapsedTime > STATE_TIME_OUT) {
            engine::LogWarning("Projectile: Timed out force end");
            // Assigned directly, so `OnStateChanged` is not raised and no end clip is awaited;
            // health 0 finishes the shot at once.
            m_currentState = State::Death;
            SetHealth(0);
        }
        break;
    case State::Death:
        OnStateUpdated.Raise();
        if (m_elapsedTime > STATE_TIME_OUT) {
            engine::LogWarning("Projectile: Timed out waiting for death animation to complete");
            if (m_currentState == State::Death) {
                SetHealth(0);
            }
        }
        break;
    }
}

void Projectile::Continue(State expectedCurrentState) {
    if (m_currentState != expectedCurrentState) {
        return;
    }
    switch (expectedCurrentState) {
    case State::Launch: SetState(State::InFlight); break;
    case State::Impact:
        // A shot that outlives its hit stays in `Impact` until `OnAnimationComplete` or the
        // timeout ends it.
        if (m_destroyOnHit) {
            SetState(State::Death);
        }
        // Such a shot can get the impact report more than once; the flag lets it hurt its target
        // only the first time.
        if (!m_damageDealt) {
            DealDamage();
        }
        break;
    case State::Death: SetHealth(0); break;
    case State::InFlight: break;
    }
}

void Projectile::OnAnimationComplete() {
    // The first report after a wind-up only releases the shot; one that comes with no wind-up
    // pending sends it to `Death` from whatever state it is in.
    if (m_waitForWindUp) {
        m_waitForWindUp = false;
    } else {
        SetState(State::Death);
    }
}

void Projectile::DealDamage() {
    const auto target = m_target.lock();
    const auto attacker = m_attacker.lock();
    // A target that is gone or already dead takes nothing and triggers no spells, yet the shot
    // still counts as having dealt its damage.
    if (target && target->IsAlive()) {
        const bool killed = target->Damage(m_damage);
        if (attacker) {
            attacker->ActiveSpell().OnAttack(target.get());
            attacker->PassiveSpell().OnAttack(target.get());
            attacker->StolenSpell().OnAttack(target.get());
            if (killed) {
                attacker->ActiveSpell().OnKilledEnemy();
                attacker->PassiveSpell().OnKilledEnemy();
                attacker->StolenSpell().OnKilledEnemy();
            }
        }
        // The target's spells answer even a killing blow, after the attacker's have run, and
        // receive null when the attacker has gone.
        target->ActiveSpell().WhenAttacked(attacker.get());
        target->PassiveSpell().WhenAttacked(attacker.get());
        target->StolenSpell().WhenAttacked(attacker.get());
    }
    // Gives the current state a full timeout again, counted from the hit.
    m_elapsedTime = 0;
    m_damageDealt = true;
}

} // namespace vusk::game
