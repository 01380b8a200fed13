/*
 * Turns a unit's table row, level and running effects into the numbers a raid uses, and keeps
 * health in step as those inputs change. Derived values mostly follow one path: the row's base
 * value, times the factor of the level's row, times 1 plus the sum that EffectSum collects from
 * running effects. AddOngoingEffect and RemoveOngoingEffect keep the id lists behind that sum,
 * then recompute maximum health and the levelled passive and stolen spells. The effects themselves
 * stay in CharacterEffectManager, so each query looks them up again by id. Most numbers are
 * computed on demand, but maximum health is stored and has to be refreshed through
 * RecalculateMaxHealth.
 */
#include "game/collectables/characters/Character.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/factions/FactionRules.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellFactory.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/SpellScaling.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {
namespace {

/// The relic effects that stop counting while the player fights in an event dungeon.
constexpr std::string_view EVENT_HEALTH_EXCEPTIONS[] = {"7_artifact_def_raid_health_effect",
                                                        "9_artifact_atk_raid_health_effect"};
// ModifyAttackDamage checks this list, while DetermineMaxHealth checks the one above, so an id put
// in the wrong list keeps counting in event mode.
constexpr std::string_view EVENT_DAMAGE_EXCEPTIONS[] = {"6_artifact_def_raid_damage_effect",
                                                        "8_artifact_atk_raid_damage_effect"};

// Matches the whole identifier, so an id that merely contains a listed one does not count.
bool IsOneOf(const std::string& id, std::span<const std::string_view> list) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// Missing tables are replaced by an empty set, so the other methods can dereference m_tables and
// need only test the single tables inside it.
Character::Character(Construction, std::shared_ptr<const CharacterTables> tables,
                     std::shared_ptr<const CharacterDefinition> definition, int level)
    : m_tables(tables ? std::move(tables) : std::make_shared<CharacterTables>()),
      m_definition(std::move(definition)),
      m_level(level) {
    // Needs the level, the definition and the tables, which the initialiser list has already set.
    // Health is still 0 here, so keeping its share leaves it at 0; the next line fills it
    // directly, without raising HealthChanged.
    RecalculateMaxHealth();
    m_health = m_maxHealth;
    m_canSelfRevive = m_definition->CanSelfRevive();
    m_selfReviveTime = m_definition->SelfReviveTime();
    m_stunImmunityTime = m_definition->StunImmunityTime();
}

Character::Character(std::string id, int environmentIndex)
    : Character(Construction(), nullptr, CharacterDefinition::Named(std::move(id)), 1) {
    m_environmentIndex = environmentIndex;
    // Called from a constructor, so this runs Character's own CreateSpells even when a derived
    // class overrides it. Units built through Make get the overriding version instead.
    CreateSpells();
}

Character::~Character() = default;

// Relies on m_canSelfRevive, which the constructor sets first. The rage duration comes from the
// first effect of the second self-revive spell if that lasts longer than 0 seconds; otherwise a
// self-reviving unit takes the event's value during an event raid, or 8 seconds outside one. A
// unit with neither source keeps 0.
void Character::CreateSpells() {
    m_activeSpell = MakeSpell(m_definition->SpellID());
    m_passiveSpell = MakeSpell(m_definition->PassiveID());
    // The empty id fills the slot with a placeholder spell, so StolenSpell can be dereferenced
    // before anything is stolen.
    m_stolenSpell = MakeSpell({});
    m_spellCastOnSelfRevive = MakeSpell(m_definition->SpellIdCastOnSelfRevive());
    m_spellCastOnSelfRevive2 = MakeSpell(m_definition->SpellIdCastOnSelfRevive2());

    m_rageDuration = 0;
    const auto& effects = m_tables->spellEffects;
    const auto rageEffect = m_spellCastOnSelfRevive2->IsFullSpell() && effects
                                ? effects->GetDefinitionByStringId(m_spellCastOnSelfRevive2->Definition().Effect1())
                                : nullptr;
    if (rageEffect && rageEffect->DurationSeconds() > 0) {
        m_rageDuration = rageEffect->DurationSeconds();
        Vorlan::ZVKLog::Warning("rage duration set {0}", m_rageDuration);
    } else if (m_canSelfRevive) {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
        m_rageDuration =
            events && events->IsRaiding() ? events->RaidValues().DEBUG_RageDuration() : DEFAULT_FRENZY_DURATION;
    }
}

std::shared_ptr<ISpell> Character::MakeSpell(std::string_view id) {
    return SpellFactory::Create(*this, id, m_tables.get());
}

std::array<std::shared_ptr<ISpell>, 5> Character::FiveSpells() const {
    return {m_activeSpell, m_passiveSpell, m_stolenSpell, m_spellCastOnSelfRevive, m_spellCastOnSelfRevive2};
}

std::string Character::Id() const {
    return m_definition->ID();
}

int Character::MaxLevel() const {
    return m_definition->MaxLevel();
}

// A level above the maximum is ignored and the old one stays: with a maximum of 50, asking for 60
// at level 12 leaves 12. Maximum health is not recomputed here.
void Character::SetLevelIfAllowed(int level) {
    if (level <= MaxLevel()) {
        m_level = level;
    }
}

// With a maximum of 50, asking for 60 gives 50. Stored health still belongs to the old level until
// RecalculateMaxHealth runs.
void Character::SetLevel(int level) {
    m_level = std::min(level, MaxLevel());
}

bool Character::IsLevelMaxed() const {
    return m_level >= MaxLevel();
}

Faction Character::FactionAffiliation() const {
    return m_definition->FactionAffiliation();
}

// Caches the row and compares its level with m_level on each call, so a level change needs no
// explicit reset. The raw pointer is owned by the cache: do not hold it across a level change. A
// level without a row gives null and is looked up again next time.
const CharacterLevelDefinition* Character::GetLevelData() const {
    if (m_levelData && m_levelData->MonsterLevel() == m_level) {
        return m_levelData.get();
    }
    m_levelData = m_tables->levels ? m_tables->levels->GetDataForLevel(m_level) : nullptr;
    return m_levelData.get();
}

// Health.

void Character::SetHealth(int points) {
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are reversed.
    const int clamped = std::clamp(points, 0, std::max(m_maxHealth, 0));
    if (clamped != m_health) {
        // Stored before the event is raised, so listeners that read Health see the new value.
        m_health = clamped;
        HealthChanged.Raise();
    }
}

float Character::HealthRatio() const {
    return m_maxHealth > 0 ? static_cast<float>(m_health) / static_cast<float>(m_maxHealth) : 0;
}

// True during an event raid and also while the event hub is on screen, so the numbers shown there
// leave out the same effects as the fight does.
bool Character::InEventMode() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    if (events && events->IsRaiding()) {
        return true;
    }
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    return screens && screens->CurrentPopupOrSectionType() == PopupType::EventHub;
}

// Bonuses add up instead of compounding: 0.25 and 0.5 give 0.75, which callers turn into a factor
// of 1.75, not 1.25 * 1.5 = 1.875. Ids whose effect has gone or stopped running are skipped, and
// without a registry the sum is 0, a neutral factor of 1.
float Character::SumOfRunningMultipliers(const std::vector<std::uint64_t>& effectIds,
                                         const std::function<float(const OngoingEffect&)>& read) {
    float sum = 0;
    const CharacterEffectManager* registry = CharacterEffectManager::Instance();
    if (!registry) {
        return sum;
    }
    for (const std::uint64_t id : effectIds) {
        const auto effect = registry->GetOngoingEffect(id);
        if (!effect || !effect->IsActuallyOngoing() || !effect->Definition) {
            continue;
        }
        const float value = read(*effect);
        if (SpellHelper::IsValidMultiplier(value)) {
            sum += value;
        }
    }
    return sum;
}

float Character::EffectSum(const std::function<float(const OngoingEffect&)>& read) const {
    return SumOfRunningMultipliers(m_ongoingMultiplierEffects, read);
}

// Rounds down after each stage, so the order matters. A base of 55 at a level factor of 1.5 gives
// 82.5, so 82; effects summing to 0.25 give 102.5, so 102; a faction factor of 1.1 gives 112.2, so
// 112. Rounding once at the end would give 113. A level without a row gives 0.
int Character::DetermineMaxHealth(DungeonOfInterest /*forDungeon*/) const {
    const CharacterLevelDefinition* level = GetLevelData();
    if (!level) {
        return 0;
    }
    const float base = std::floor(level->HealthMultiplier() * static_cast<float>(m_definition->BaseHealth()));
    const bool eventMode = InEventMode();
    const float factor = 1 + EffectSum([eventMode](const OngoingEffect& effect) {
                             if (eventMode && IsOneOf(effect.Definition->ID(), EVENT_HEALTH_EXCEPTIONS)) {
                                 return 0.0F;
                             }
                             float value = effect.LevelledMultiply(effect.Definition->BaseHealthMultiplier());
                             // Such an effect grows with the index of the room it was cast from:
                             // 0.05 cast from room index 4 adds 0.2, and from index 0 it adds
                             // nothing.
                             if (effect.Definition->MultiplyOwnedRoomsBelow()) {
                                 value *= static_cast<float>(effect.CastRoomIndex);
                             }
                             return value;
                         });
    return static_cast<int>(std::floor(std::trunc(factor * base) * m_factionHpMultiplier));
}

// Keeps the share of health, not the points: 150 of 300 becomes 225 of 450. An unchanged maximum
// returns early and leaves health alone.
void Character::RecalculateMaxHealth() {
    const int previous = m_maxHealth;
    const int next = DetermineMaxHealth();
    if (next == previous) {
        return;
    }
    // Has to precede SetHealth, which clamps to this field; with the old maximum in place, a raise
    // would be cut short.
    m_maxHealth = next;
    if (previous > 0) {
        // Rounding up keeps a living unit alive when its maximum shrinks: 1 of 300 with a new
        // maximum of 100 is 0.33, which becomes 1. A unit at 0 stays at 0.
        SetHealth(static_cast<int>(
            std::ceil(static_cast<float>(m_health) / static_cast<float>(previous) * static_cast<float>(next))));
    } else {
        // A unit had no maximum only while its level had no row; it comes back at full health.
        SetHealth(next);
    }
}

// Replaces the previous factor instead of multiplying onto it, so setting 1 removes the bonus.
void Character::ModifyHpMultiplier(float value) {
    m_factionHpMultiplier = value;
    RecalculateMaxHealth();
}

// Derived numbers.

int Character::DetermineMinDamage() const {
    float damage = static_cast<float>(m_definition->MinDamage());
    if (const CharacterLevelDefinition* level = GetLevelData()) {
        damage = std::floor(level->MinDamageMultiplier() * damage);
    }
    return static_cast<int>(std::floor(m_factionDmgMultiplier * damage));
}

int Character::DetermineMaxDamage() const {
    float damage = static_cast<float>(m_definition->MaxDamage());
    if (const CharacterLevelDefinition* level = GetLevelData()) {
        damage = std::floor(level->MaxDamageMultiplier() * damage);
    }
    return static_cast<int>(std::floor(m_factionDmgMultiplier * damage));
}

int Character::GenerateRandomUnmodifiedAttackDamage() {
    const int low = DetermineMinDamage();
    // Separate level factors can put the maximum below the minimum. Lifting it to the minimum
    // keeps the range from being reversed: 12 and 10 become 12 and 12.
    const int high = std::max(low, DetermineMaxDamage());
    return engine::GameRandom().Range(low, high + 1);
}

float Character::ModifyAttackDamage(float baseDamage) const {
    const bool eventMode = InEventMode();
    const float factor = 1 + EffectSum([eventMode](const OngoingEffect& effect) {
                             if (eventMode && IsOneOf(effect.Definition->ID(), EVENT_DAMAGE_EXCEPTIONS)) {
                                 return 0.0F;
                             }
                             float value = effect.LevelledMultiply(effect.Definition->AttackDamageMultiplier());
                             if (effect.Definition->MultiplyOwnedRoomsBelow()) {
                                 value *= static_cast<float>(effect.CastRoomIndex);
                             }
                             return value;
                         });
    // Penalties add up and may pass -1: -0.7 and -0.5 make the factor -0.2, which would turn a
    // blow into negative damage without this bound. The result is not rounded.
    return std::max(0.0F, factor * baseDamage);
}

float Character::DetermineAttackCooldownTime() const {
    const CharacterLevelDefinition* level = GetLevelData();
    const float levelFactor = level ? level->AttackCooldownMultiplier() : 1;
    const float factor = 1 + EffectSum([](const OngoingEffect& effect) {
                             return effect.LevelledMultiply(effect.Definition->AttackCooldownMultiplier());
                         });
    const float cooldown = m_definition->AttackCooldown() * levelFactor * factor;
    const float ceiling =
        m_tables->restrictions ? m_tables->restrictions->MaxAttackCooldown() : DEFAULT_MAX_ATTACK_COOLDOWN;
    if (cooldown > ceiling) {
        Vorlan::ZVKLog::Debug("Max attack cooldown {0} applied for {1}", ceiling, Id());
        return ceiling;
    }
    return cooldown;
}

// Table speeds count 100 units to a room, so a speed of 50 is 0.5 rooms. Slowing effects that sum
// to -0.95 would leave 0.025, and the default floor lifts that to 0.059955, so a heavily slowed
// unit keeps moving.
float Character::DetermineModifiedMovementSpeedInRoomUnits() const {
    float speed = m_definition->MovementSpeed() / DISTANCE_UNITS_PER_ROOM;
    if (const CharacterLevelDefinition* level = GetLevelData()) {
        speed *= level->MovementSpeedMultipler();
    }
    speed *= 1 + EffectSum([](const OngoingEffect& effect) {
                 return effect.LevelledMultiply(effect.Definition->MovementSpeedMultiplier());
             });
    // The table's minimum is in the same units as the row's speed and needs the division; the
    // default is already in rooms.
    const float floor = m_tables->restrictions ? m_tables->restrictions->MinSpeed() / DISTANCE_UNITS_PER_ROOM
                                               : DEFAULT_MIN_SPEED_IN_ROOMS;
    if (speed < floor) {
        Vorlan::ZVKLog::Debug("Minspeed {0} applied for {1}", floor, Id());
        return floor;
    }
    return speed;
}

float Character::DetermineProjectileSpeedInRoomUnits() const {
    return m_definition->AttackProjectileSpeed() / DISTANCE_UNITS_PER_ROOM;
}

// Holds the row's value between Melee and LongRanged, so callers need not handle bands outside
// those two.
Range Character::GetCurrentAttackRangeBand() const {
    return std::clamp(m_definition->AttackRange(), Range::Melee, Range::LongRanged);
}

float Character::DetermineAttackKnockBackDistance() const {
    return m_definition->AttackKnockBackDistance() / DISTANCE_UNITS_PER_ROOM;
}

float Character::DetermineHealthRegenPerSecond() const {
    const CharacterLevelDefinition* level = GetLevelData();
    return m_definition->HealthRegenPerSecond() * (level ? level->HealthRegenPerSecondMultipler() : 1);
}

// Without a row for the level the time is 0, whereas regeneration falls back to a factor of 1.
float Character::DetermineModifiedReviveTime() const {
    const CharacterLevelDefinition* level = GetLevelData();
    return level ? level->ReviveTimeSecondsMultiplier() * static_cast<float>(m_definition->ReviveTime()) : 0;
}

float Character::DeterminePowerLevel(Side side) const {
    // Without a row for its level, a unit weighs as at level 1's factor of 1.
    const CharacterLevelDefinition* level = GetLevelData();
    const float factor = level ? level->PowerLevelMultiplier() : 1;
    return side == Side::Defense ? m_definition->BaseDefensePowerLevel() * factor
                                 : factor * static_cast<float>(m_definition->BasePowerLevel());
}

float Character::CalculateTapDamageMultiplier() const {
    return 1 + EffectSum([](const OngoingEffect& effect) {
               return effect.LevelledMultiply(effect.Definition->TapDamageMultiplier());
           });
}

float Character::DetermineGlobalPassiveMultiplier() const {
    return 1 + EffectSum([](const OngoingEffect& effect) {
               return effect.LevelledMultiplyNoPassives(effect.Definition->GlobalPassiveMultiplier());
           });
}

// Spells and effects.

bool Character::IsAllowedToCastSpells() const {
    const CharacterEffectManager* registry = CharacterEffectManager::Instance();
    if (!registry) {
        return true;
    }
    for (const std::uint64_t id : m_ongoingMultiplierEffects) {
        const auto effect = registry->GetOngoingEffect(id);
        if (effect && effect->IsActuallyOngoing() && effect->Definition && effect->Definition->Silence()) {
            return false;
        }
    }
    return true;
}

void Character::OnSpellEffectApplied(const OngoingEffect& /*effect*/, ISpellTarget& /*target*/) {}

// Returns false when the effect did not take hold: a stun on an immune unit, or an id already
// present. The immunity test comes before the insertion, so a refused stun leaves no id behind.
bool Character::AddOngoingEffect(const OngoingEffect& effect) {
    if (effect.IsStun && (m_killedButCanRevive || m_stunImmunityCounter > 0)) {
        return false;
    }
    if (!m_ongoingEffects.insert(effect.Id).second) {
        return false;
    }
    if (effect.IsStun) {
        // Immunity starts with the stun that was just accepted, so that one holds while later ones
        // are refused until the counter runs out.
        StartStunImmunity();
    }
    if (effect.IsMultiplier()) {
        // Has to come before the recalculations, because EffectSum reads this list.
        m_ongoingMultiplierEffects.push_back(effect.Id);
        RecalculateMaxHealth();
        // Either spell may be replaced by a hook of the other; keep both alive while they recompute.
        const auto passive = m_passiveSpell;
        const auto stolen = m_stolenSpell;
        passive->RecalculateLevelMultipliers();
        stolen->RecalculateLevelMultipliers();
    }
    return true;
}

void Character::ClearOngoingEffect(std::uint64_t effectId) {
    // A fallen unit keeps a running boost of its passives a little longer, so that what it casts as it falls still
    // has it.
    if (m_ongoingEffects.contains(effectId) && m_health < 1) {
        if (CharacterEffectManager* registry = CharacterEffectManager::Instance()) {
            const auto effect = registry->GetOngoingEffect(effectId);
            if (effect && effect->Definition && effect->Definition->GlobalPassiveMultiplier() > 0) {
                // A weak link, so the pending call neither prolongs the unit's life nor touches
                // one that has been destroyed.
                std::weak_ptr<Character> unit = weak_from_this();
                registry->RunLater(GLOBAL_PASSIVE_CLEAR_DELAY_SECONDS, [unit, effectId] {
                    if (const auto alive = unit.lock()) {
                        // Calls the removal directly; ClearOngoingEffect could postpone it again
                        // while the unit is still down.
                        alive->RemoveOngoingEffect(effectId);
                    }
                });
                return;
            }
        }
    }
    RemoveOngoingEffect(effectId);
}

// Does nothing for an unknown id, so a delayed removal may arrive after the id has already gone.
// Health and spells are recomputed only if the id was in the multiplier list.
void Character::RemoveOngoingEffect(std::uint64_t effectId) {
    if (m_ongoingEffects.erase(effectId) == 0) {
        return;
    }
    if (std::erase(m_ongoingMultiplierEffects, effectId) == 0) {
        return;
    }
    RecalculateMaxHealth();
    const auto passive = m_passiveSpell;
    const auto stolen = m_stolenSpell;
    passive->RecalculateLevelMultipliers();
    stolen->RecalculateLevelMultipliers();
}

// Works the flag out afresh from the running effects, so a stun that has ended stops counting even
// if its id is still listed. The result stays in m_isStunned until the next check or
// ClearStunFlag.
bool Character::DetermineIfStunned() {
    m_isStunned = false;
    if (const CharacterEffectManager* registry = CharacterEffectManager::Instance()) {
        for (const std::uint64_t id : m_ongoingMultiplierEffects) {
            const auto effect = registry->GetOngoingEffect(id);
            if (effect && effect->IsActuallyOngoing() && effect->IsStun) {
                m_isStunned = true;
                break;
            }
        }
    }
    return m_isStunned;
}

void Character::StartStunImmunity() {
    if (m_stunImmunityTime > 0) {
        m_stunImmunityCounter = m_stunImmunityTime;
    }
}

void Character::UpdateStunImmunity(double deltaTime) {
    if (m_stunImmunityCounter > 0) {
        m_stunImmunityCounter = std::max(0.0F, m_stunImmunityCounter - static_cast<float>(deltaTime));
    }
}

// May end a little below 0, for instance 0.1 - 0.25 = -0.15, which IsInvulnerable treats the same
// as 0.
void Character::UpdateInvulDuration(double deltaTime) {
    if (m_invulDuration > 0) {
        m_invulDuration -= static_cast<float>(deltaTime);
    }
}

// Both limits are included: a living unit can be targeted from 0.1 to 0.9 of the room's width, but
// not at 0.05.
bool Character::IsTargetable() const {
    return m_roomPosition >= ROOM_EDGE_THRESHOLD && m_roomPosition <= 1 - ROOM_EDGE_THRESHOLD && m_health > 0;
}

bool Character::ShouldApplyGlobalMultiplierForOwnDungeon(bool currentlyInOwnDungeon, DungeonOfInterest forDungeon) {
    switch (forDungeon) {
    case DungeonOfInterest::Enemy: return false;
    case DungeonOfInterest::Own: return true;
    // Current and None both end here and follow the place the unit is in.
    default: return currentlyInOwnDungeon;
    }
}

// The queue must not be empty, since front on an empty deque is undefined. The target is held
// weakly and may have gone since the shot, so lock the result before use.
std::weak_ptr<Character> Character::DequeueProjectile() {
    std::weak_ptr<Character> target = m_projectilesQueued.front();
    m_projectilesQueued.pop_front();
    return target;
}

} // namespace vusk::game
