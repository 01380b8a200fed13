// A trap as a caster and a target: its numbers at its level, the effects on it, and its firing at the raiders who
// walk into its trigger band.
#include "game/collectables/traps/Trap.h"

#include "base/Format.h"
#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

// Caster.

Teams Trap::Team() const {
    return InOwnDungeon() ? Teams::Player : Teams::Enemy;
}

// Needs a place in a set-up, and is refused while the PvP defence set-up is open or a silencing
// effect runs. A missing CharacterManager does not forbid casting.
bool Trap::IsAllowedToCastSpells() const {
    if (!IsAssigned()) {
        return false;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (characters && characters->InPvPDefenseSetup()) {
        return false;
    }
    return !IsSilencedOrStopped();
}

int Trap::DetermineMinDamage() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    // The level multiplier scales the base and the result is rounded down, never below 0: 25 at
    // 1.5 is 37.5 and gives 37. DetermineMaxDamage does the same with its own pair of numbers.
    return std::max(0, static_cast<int>(std::floor(m_levelDefinition->SpellDamageMinMultiplier() *
                                                   static_cast<float>(m_definition->BaseSpellDamageMin()))));
}

int Trap::DetermineMaxDamage() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    return std::max(0, static_cast<int>(std::floor(m_levelDefinition->SpellDamageMaxMultiplier() *
                                                   static_cast<float>(m_definition->BaseSpellDamageMax()))));
}

int Trap::GenerateRandomUnmodifiedAttackDamage() {
    const int low = DetermineMinDamage();
    const int high = DetermineMaxDamage();
    // Rolls only for a real range. When both bounds are equal, or the table has the maximum below
    // the minimum, the minimum is the damage.
    return high > low ? engine::GameRandom().Range(low, high) : low;
}

float Trap::EffectSum(float (*read)(const OngoingEffect&)) const {
    return Character::SumOfRunningMultipliers(m_ongoingMultiplierEffects, read);
}

float Trap::ModifyAttackDamage(float baseDamage) const {
    // Effects add up before they multiply: a sum of 0.5 turns 40 damage into 60. A sum of -1 or
    // less would turn damage negative, so the result stops at 0.
    const float factor = 1 + EffectSum([](const OngoingEffect& effect) {
                             return effect.LevelledMultiply(effect.Definition->AttackDamageMultiplier());
                         });
    return std::max(0.0F, factor * baseDamage);
}

int Trap::DetermineMaxHealth(Character::DungeonOfInterest forDungeon) const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    const float base =
        std::floor(m_levelDefinition->SpellHealthMultipler() * static_cast<float>(m_definition->BaseSpellHealth()));
    float factor = 1 + EffectSum([](const OngoingEffect& effect) {
                       return effect.LevelledMultiply(effect.Definition->BaseHealthMultiplier());
                   });
    // The dungeon-wide bonus joins the same factor as the trap's own effects rather than
    // multiplying on top. With a base of 100, effects of 0.25 and a bonus of 0.5, the result is
    // 175. DungeonOfInterest::None leaves the bonus out, and without a set-up manager the own
    // dungeon counts as the one shown.
    if (forDungeon != Character::DungeonOfInterest::None) {
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        const bool ownShown = !setups || DefenseSetupTypeExtensions::IsOwnDungeon(setups->SetupType());
        factor += CharacterEffectManager::GlobalHealthMultiplierBonus(
            Character::ShouldApplyGlobalMultiplierForOwnDungeon(ownShown, forDungeon), *this);
    }
    return static_cast<int>(factor * base);
}

float Trap::DeterminePowerLevel() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    return m_levelDefinition->PowerLevelMultiplier() * static_cast<float>(m_definition->BasePowerLevel());
}

// Target and location.

bool Trap::AddOngoingEffect(const OngoingEffect& effect) {
    // The set refuses an effect that is already here, so a repeated one neither enters the
    // multiplier list twice nor changes the health again.
    if (!m_ongoingEffects.insert(effect.Id).second) {
        return false;
    }
    // The identifier goes into the list before the recalculation, because DetermineMaxHealth sums
    // over that list.
    if (effect.IsMultiplier()) {
        m_ongoingMultiplierEffects.push_back(effect.Id);
        RecalculateMaxHealth();
    }
    if (IsSilenceOrStopEffect(effect)) {
        StopAllEffects();
    }
    return true;
}

void Trap::ClearOngoingEffect(std::uint64_t effectId) {
    if (m_ongoingEffects.erase(effectId) == 0) {
        return;
    }
    // Health is worked out again only when the effect was one of the multipliers; other effects
    // never entered that sum.
    if (std::erase(m_ongoingMultiplierEffects, effectId) > 0) {
        RecalculateMaxHealth();
    }
}

// A trap has no health to lose here, so charges decide. One that has just spent its last charge
// still lives until its damage is dealt, and one whose level holds 0 charges always counts as
// alive.
bool Trap::IsAlive() const {
    return m_chargesRemaining >= 1 || MaxCharges() == 0 || !m_targetedRaiders.empty();
}

// Only tells the listeners; neither charges nor health change.
bool Trap::Damage(const DamageInfo& damageInfo) {
    m_hurt.Raise(damageInfo);
    return false;
}

bool Trap::IsSilenceOrStopEffect(const OngoingEffect& effect) {
    return effect.Definition && (effect.Definition->Silence() || effect.Definition->DisableTrap());
}

bool Trap::IsSilencedOrStopped() const {
    const CharacterEffectManager* registry = CharacterEffectManager::Instance();
    if (!registry) {
        return false;
    }
    // The trap keeps identifiers, not effects. One that the registry no longer finds, or that has
    // stopped running, does not silence the trap.
    return std::ranges::any_of(m_ongoingMultiplierEffects, [registry](std::uint64_t id) {
        const auto effect = registry->GetOngoingEffect(id);
        return effect && effect->IsActuallyOngoing() && IsSilenceOrStopEffect(*effect);
    });
}

void Trap::StopAllEffects() {
    m_spell->StopAllEffects();
}

void Trap::RecastPassive() {
    UpdateDungeonSetupCache();
    if (IsAssigned() && IsAlive()) {
        m_spell->OnTimer();
    }
}

// Firing.

void Trap::HandleAnimDealDamage() {
    // The spell may hit back through hooks that reach this trap again; work on the list as it stood.
    const auto targets = std::exchange(m_targetedRaiders, {});
    // The member list is already empty here, so a hook that asks IsCoolingDown or IsAlive no
    // longer sees these targets.
    for (const engine::Ref<ISpellTarget>& raider : targets) {
        m_spell->OnTrap(raider.Get());
    }
    // The count itself has not changed, but IsCoolingDown and IsAlive also depend on the target
    // list that was just emptied.
    ChargesChanged.Raise();
}

// One frame: the spell's clock, then the cooldown, then the spell's timer, then the trigger band.
// The first raider found newly inside the band fires the trap, at most once a frame.
void Trap::Update(double deltaTime) {
    m_spell->UpdateTime(deltaTime);
    // A cooling trap does nothing else, even in the frame that ends the cooldown, so it can fire
    // again from the next frame on. Listeners are told at that end because IsCoolingDown may
    // change with it.
    if (m_triggerCooldown > 0) {
        m_triggerCooldown -= static_cast<float>(deltaTime);
        if (m_triggerCooldown <= 0) {
            ChargesChanged.Raise();
        }
        return;
    }
    if (m_chargesRemaining < 1) {
        return;
    }
    UpdateDungeonSetupCache();
    if (IsAssigned()) {
        m_spell->OnTimer();
        // The spell's timer may have spent the last charge, so the count is read again.
        if (m_chargesRemaining < 1) {
            return;
        }
    }
    if (!IsAssigned()) {
        return;
    }
    const int environment = m_cachedEnvironmentIndex;
    const int room = m_cachedRoomIndex;
    // The band moves with the trap and is open below, closed above. At room position 10 with
    // offsets -1 and 2, a raider at 9 is outside and one at 12 is inside.
    const float low = m_roomPosition + Visuals().TrapTriggerMin();
    const float high = m_roomPosition + Visuals().TrapTriggerMax();
    const auto inBand = [room, low, high](const ISpellTarget& raider) {
        return raider.RoomIndex() == room && raider.RoomPosition() > low && raider.RoomPosition() <= high;
    };
    // Raiders who have left the band or no longer exist are forgotten, so that one who walks back
    // in counts as new.
    std::erase_if(m_raidersInTrigger,
                  [&inBand](const engine::Ref<ISpellTarget>& raider) { return !raider || !inBand(*raider); });

    const Raid* raid = RaidIn(environment);
    if (!RaidManager::IsActive(raid) || !raid->Party() || IsSilencedOrStopped()) {
        return;
    }
    for (const auto& each : raid->Party()->AliveRaiders()) {
        if (!each || !inBand(*each)) {
            continue;
        }
        const bool alreadyInside = std::ranges::any_of(
            m_raidersInTrigger, [&each](const engine::Ref<ISpellTarget>& known) { return known.Get() == each.get(); });
        if (alreadyInside) {
            return;
        }
        // Held, since what the trigger wakes may change the party; the walk ends here.
        const std::shared_ptr<Raider> raider = each;
        // Both lists are filled before SpecialAttack is raised, so a listener that deals the
        // damage at once already finds its target.
        m_raidersInTrigger.emplace_back(raider.get());
        m_targetedRaiders.emplace_back(raider.get());
        SpecialAttack.Raise();
        // The cooldown is set before the charge is spent, so listeners of ChargesChanged already
        // see the trap cooling down.
        m_triggerCooldown = GetRetriggerTime();
        ConsumeCharge();
        Vorlan::ZVKLog::Debug(Format("Trap {0}: Triggered by {1}", m_id, raider->Id()));
        return;
    }
}

} // namespace vusk::game
