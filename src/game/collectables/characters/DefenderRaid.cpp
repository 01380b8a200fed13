/*
 * Runs a defender's part in a raid on two clocks: RaidUpdate decides each frame whether it is
 * down, stunned or free to attack and raises Attack, and DealDamage later lands the blow. Both
 * look up the first raider in reach for themselves, so the one struck need not be the one that set
 * off the attack.
 */
#include "engine/Diagnostics.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>

namespace vusk::game {

void Defender::RaidUpdate(double deltaTime) {
    // The flag is cleared before the event and the frame ends here, so UnStunned is raised once,
    // however long the defender stays down.
    if (!IsAlive() || (CanSelfRevive() && KilledButCanRevive())) {
        if (m_stunned) {
            m_stunned = false;
            UnStunned.Raise();
        }
        m_rageDurationCounter = 0;
        m_inRageMode = false;
        m_doSpecial = false;
        return;
    }
    // Entering a stun drops a pending special and zeroes the attack clock, which then stands
    // still, so a full cool-down follows the stun.
    if (DetermineIfStunned()) {
        if (!m_stunned) {
            m_stunned = true;
            m_doSpecial = false;
            m_elapsedTime = 0;
            Stunned.Raise();
        }
        return;
    }
    if (m_stunned) {
        UnStunned.Raise();
    }
    // A unit that rose by itself saves its special attack until its rage revive is over.
    const bool rageReviving = CanSelfRevive() && InRageRevive();
    if (m_doSpecial && (!CanSelfRevive() || (!KilledButCanRevive() && !InRageRevive()))) {
        m_doSpecial = false;
        SpecialAttack.Raise();
    }
    m_elapsedTime += deltaTime;
    m_stunned = false;
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // The clock also runs with nobody in reach, so a defender that has waited long enough strikes
    // a newcomer at once.
    if (characters && characters->FirstAttackerInRange(*this) && m_elapsedTime > DetermineAttackCooldownTime() &&
        !rageReviving) {
        m_elapsedTime = 0;
        Attack.Raise();
    }
    if (CanSelfRevive() && m_inRageMode) {
        m_rageDurationCounter += static_cast<float>(deltaTime);
        if (m_rageDurationCounter >= RageDuration()) {
            RageEnd.Raise();
            m_rageDurationCounter = 0;
            m_inRageMode = false;
            Vorlan::ZVKLog::Debug("Rage end! Duration {0}", RageDuration());
        }
    }
}

void Defender::DealDamage() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    Raider* raider = characters ? characters->FirstAttackerInRange(*this) : nullptr;
    if (!raider) {
        return;
    }
    // The raider may leave its party while the hooks run; hold it until they have.
    const auto target = std::static_pointer_cast<Raider>(raider->shared_from_this());
    if (Definition().AttackRange() == Range::LongRanged) {
        FireProjectile(target);
    } else {
        // Fractions are cut after the modifiers: 12.9 becomes 12.
        const auto amount = static_cast<int>(
            std::floor(ModifyAttackDamage(static_cast<float>(GenerateRandomUnmodifiedAttackDamage()))));
        const bool killed = target->Damage(DamageInfo(amount, DamageType::Defender, FactionAffiliation()));
        DealDamageTarget.Raise();
        if (AttackHasKnockBack()) {
            target->Knockback(DetermineAttackKnockBackDistance());
        }
        // Even a fatal blow runs these hooks, the raider's spells before the defender's own;
        // OnKilledEnemy comes last.
        target->ActiveSpell().WhenAttacked(this);
        target->PassiveSpell().WhenAttacked(this);
        target->StolenSpell().WhenAttacked(this);
        target->SpellOnSelfRevive().WhenAttacked(this);
        target->SpellOnSelfRevive2().WhenAttacked(this);
        for (const auto& spell : FiveSpells()) {
            spell->OnAttack(target.get());
        }
        if (killed) {
            for (const auto& spell : FiveSpells()) {
                spell->OnKilledEnemy();
            }
        }
    }
    // Restarts the clock that RaidUpdate zeroed at Attack: with a cool-down of 2 s and a hit 0.4 s
    // in, the next attack comes after 2.4 s.
    m_elapsedTime = 0;
}

bool Defender::IsBusy() const {
    if (!IsAssigned()) {
        return false;
    }
    // With room 2 reached, defenders in rooms 0 to 2 are busy and one in room 3 is not. The raid
    // may be null, so IsActive must be asked first.
    const auto raids = ManagerCollection::Get<RaidManager>();
    const Raid* raid = raids ? raids->GetRaidInEnvironment(EnvironmentIndex()) : nullptr;
    return RaidManager::IsActive(raid) && raid->RoomIndexReached() >= RoomIndex();
}

void Defender::Victory() {
    m_victorySecondsRemaining = 15;
    EnterVictory.Raise();
}

void Defender::VictoryShort() {
    // Shorter than a frame at 60 a second, yet above 0 while EnterVictory is raised.
    m_victorySecondsRemaining = 0.01F;
    EnterVictory.Raise();
}

} // namespace vusk::game
