#include "game/collectables/characters/Character.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/factions/FactionRules.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/Spell.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/visuals/SpellVisualsManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>

// Blows, heals, death, self-revival, stealing and the passing of time: the half of a unit that changes it.

namespace vusk::game {

namespace {

PVPRaidUI* AttackScreen() {
    // The interface manager is a singleton of its own, not one of the managers looked up by class.
    const auto ui = UserInterfaceManager::Instance();
    return ui ? ui->GetPvPRaidUI() : nullptr;
}

PVEEventRaidManager* EventRaids() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

} // namespace

bool Character::Damage(const DamageInfo& damageInfo) {
    // A unit that is dead for good takes no more blows: killing it again would raise its death, count it for missions
    // and start its revival anew.
    if (!IsAlive() || IsInvulnerable()) {
        return false;
    }
    DamageInfo record = damageInfo;
    if (record.Type() == DamageType::Spell) {
        const float shield = EffectSum(
            [](const OngoingEffect& effect) { return effect.LevelledMultiply(effect.Definition->SpellShield()); });
        const float amount = static_cast<float>(record.Amount());
        const int shielded = static_cast<int>(std::floor(amount - shield * amount));
        record = record.WithAmount(
            FactionRules::ComputeRpsDamage(record.FactionAffiliation(), FactionAffiliation(), shielded));
    }
    if (!m_debugInvul) {
        record = record.WithAmount(
            FactionRules::ComputeRpsDamage(record.FactionAffiliation(), FactionAffiliation(), record.Amount()));
        SetHealth(m_health - record.Amount());
    }

    const bool wasWaitingToRevive = m_killedButCanRevive;
    ++m_hitsTaken;
    if (wasWaitingToRevive) {
        // Staggered: it keeps standing and scores, but nothing else happens until it revives.
        SetHealth(1);
        m_isAttacking = false;
        Vorlan::ZVKLog::Debug("Staggered!");
        DealPointsDamage(record, true);
        return false;
    }

    bool died = false;
    if (m_health <= 0) {
        m_killedButCanRevive = m_canSelfRevive;
        if (m_canSelfRevive) {
            SetHealth(1);
            if (PVPRaidUI* screen = AttackScreen()) {
                screen->StartFrenzy();
            }
            if (PVEEventRaidManager* events = EventRaids()) {
                events->OnStagger();
            }
            Vorlan::ZVKLog::Warning("{0}: Killed but can revive!", Id());
        } else {
            SetHealth(0);
            died = true;
        }
    }

    if (record.Amount() > 0) {
        for (const auto& spell : FiveSpells()) {
            spell->WhenDamageReceived();
        }
        if (m_canSelfRevive) {
            DealPointsDamage(record, false);
        }
        m_hurt.Raise(record);
    }

    if (died) {
        for (const auto& spell : FiveSpells()) {
            spell->WhenDied();
        }
        OnKilled();
    }
    return died;
}

void Character::DealPointsDamage(const DamageInfo& damageInfo, bool useMultiplier) {
    // Damage to the event dungeon's boss is worth points, more while it is staggered and less with each revive.
    PVEEventRaidManager* events = EventRaids();
    if (!events || !events->IsOnRozoruradiVusk()) {
        return;
    }
    const int points = events->PointsForDamage(damageInfo.Amount(), m_reviveCount, useMultiplier);
    if (points >= 1) {
        events->AddAssaultPoints(points);
    }
}

void Character::Kill() {
    Damage(DamageInfo(m_health, DamageType::None));
}

void Character::Heal(const DamageInfo& damageInfo) {
    const float curse =
        EffectSum([](const OngoingEffect& effect) { return effect.LevelledMultiply(effect.Definition->Curse()); });
    if (SpellHelper::IsValidMultiplier(curse)) {
        const auto amount = static_cast<int>(std::nearbyint(curse * static_cast<float>(damageInfo.Amount())));
        Damage(DamageInfo(amount, DamageType::Curse, damageInfo.FactionAffiliation()));
        return;
    }
    SetHealth(m_health + damageInfo.Amount());
    Healed.Raise(damageInfo);
    for (const auto& spell : FiveSpells()) {
        spell->WhenHealed();
    }
}

double Character::HealPercent(float percent) {
    const float share = static_cast<float>(m_maxHealth) * percent;
    Heal(DamageInfo(static_cast<int>(std::floor(share)), DamageType::Heal));
    return share;
}

void Character::Revive() {
    SetHealth(m_maxHealth);
    for (const auto& spell : FiveSpells()) {
        spell->WhenHealed();
    }
    m_selfReviveTimeCounter = 0;
    m_killedButCanRevive = false;
}

void Character::OnRageRevive() {
    // Only the phase's own clock ends it, so a phase of no length would hold the unit back from attacking for good.
    if (m_canSelfRevive && m_rageReviveTime > 0) {
        m_inRageRevive = true;
        m_rageReviveTimeCounter = m_rageReviveTime;
    }
}

void Character::OnRageReviveEnd() {
    if (m_canSelfRevive) {
        m_inRageRevive = false;
    }
}

void Character::UpdateRageReviveTime(double deltaTime) {
    if (m_rageReviveTimeCounter <= 0) {
        return;
    }
    m_rageReviveTimeCounter -= static_cast<float>(deltaTime);
    if (m_rageReviveTimeCounter < 0) {
        if (m_canSelfRevive) {
            m_inRageRevive = false;
        }
        m_rageReviveTimeCounter = 0;
    }
}

void Character::ApplyHealthRegen(double deltaTime) {
    const float rate = DetermineHealthRegenPerSecond();
    if (m_health < 1 || rate <= 0 || m_health >= m_maxHealth) {
        return;
    }
    m_healthAccumulator += static_cast<double>(rate) * deltaTime;
    if (m_healthAccumulator >= 1) {
        const double whole = std::floor(m_healthAccumulator);
        m_healthAccumulator -= whole;
        SetHealth(m_health + static_cast<int>(whole));
    }
}

void Character::UpdateTime(double deltaTime) {
    for (const auto& spell : FiveSpells()) {
        spell->UpdateTime(deltaTime);
    }
    if (m_killedButCanRevive) {
        m_selfReviveTimeCounter += static_cast<float>(deltaTime);
        if (m_selfReviveTimeCounter >= m_selfReviveTime) {
            Revive();
            if (PVPRaidUI* screen = AttackScreen()) {
                screen->EndFrenzy();
            }
            ++m_reviveCount;
        }
    }
    UpdateStunImmunity(deltaTime);
    UpdateRageReviveTime(deltaTime);
    UpdateInvulDuration(deltaTime);
}

void Character::AddTime(double deltaTime) {
    // Time away only moves clocks: it never revives a unit and never applies an effect again.
    const auto spells = FiveSpells();
    for (int i = 0; i < 3; ++i) {
        spells[i]->UpdateTime(deltaTime);
    }
    spells[3]->AddTime(deltaTime);
    spells[4]->AddTime(deltaTime);
}

void Character::HandleAnimDealDamage() {
    m_missChance = 0;
    if (const CharacterEffectManager* registry = CharacterEffectManager::Instance()) {
        for (const std::uint64_t id : m_ongoingMultiplierEffects) {
            const auto effect = registry->GetOngoingEffect(id);
            if (effect && effect->IsActuallyOngoing() && effect->Definition && effect->Definition->MissChance() > 0) {
                m_missChance = effect->LevelledMultiply(effect->Definition->MissChance());
            }
        }
    }
    if (m_missChance > 0 && engine::GameRandom().Range(0.0F, 100.0F) <= m_missChance) {
        return;
    }
    DealDamage();
}

void Character::OnTap() {
    for (const auto& spell : FiveSpells()) {
        spell->OnTap();
    }
}

void Character::OnKilled() {
    m_isAttacking = false;
    Killed.Raise();
}

void Character::StopAllEffects() {
    for (const auto& spell : FiveSpells()) {
        spell->StopAllEffects();
    }
    if (SpellVisualsManager* visuals = SpellVisualsManager::Instance()) {
        visuals->EndVisualsForCaster(*this);
    }
}

void Character::Steal(Character& victim) {
    if (m_stolenSpell->Definition().ID() == victim.Definition().PassiveID()) {
        return;
    }
    // The spell being replaced may be the one whose effect called this; the copy keeps it alive until we return.
    const std::shared_ptr<ISpell> previous = m_stolenSpell;
    previous->StopAllEffects();
    m_stolenSpell = MakeSpell(victim.Definition().PassiveID());
    // Its values follow the level of the unit it was taken from.
    if (auto* stolen = dynamic_cast<Spell*>(m_stolenSpell.get())) {
        stolen->AttachOriginalCaster(victim);
    }
    Vorlan::ZVKLog::Warning("Stolen a skill from {0}", victim.Id());
}

void Character::Unsteal() {
    if (m_stolenSpell->Definition().ID().empty()) {
        return;
    }
    const std::shared_ptr<ISpell> previous = m_stolenSpell;
    previous->StopAllEffects();
    m_stolenSpell = MakeSpell({});
    Vorlan::ZVKLog::Warning("Unstolen a skill.");
}

} // namespace vusk::game
