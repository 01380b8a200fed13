/*
 * Binds the stored field names of three kinds of row (units, their levels and their unlocks) to
 * the members that hold them, and works out two answers from a loaded row. Each `Describe` hands
 * the engine pairs of a name and a member pointer, so a row's values arrive through that list and
 * not through a constructor. The wait between raiders is the one result here that also depends on
 * the running game, since it asks the event raid manager which set of values applies.
 */
#include "game/collectables/characters/CharacterDefinition.h"

#include "game/app/data/DatabaseManager.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterLevelDefinition.h"
#include "game/collectables/characters/CharacterUnlockDefinition.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"

namespace vusk::game {

// A member left out of this list is never filled from the table and keeps the default from the
// class, so a new field needs both its member and its line here. The names are plain strings that
// the compiler can't check against the data.
void CharacterDefinition::Describe(engine::Type<CharacterDefinition>& type) {
    using Row = CharacterDefinition;
    type.Field("monsterId", &Row::m_monsterId)
        .Field("monsterType", &Row::m_monsterType)
        .Field("rarity", &Row::m_rarity)
        .Field("maxLevel", &Row::m_maxLevel)
        .Field("baseDamageMin", &Row::m_baseDamageMin)
        .Field("baseDamageMax", &Row::m_baseDamageMax)
        .Field("baseHealth", &Row::m_baseHealth)
        .Field("attackCooldown", &Row::m_attackCooldown)
        .Field("attackRange", &Row::m_attackRange)
        .Field("rangeOfAttack", &Row::m_rangeOfAttack)
        .Field("attackProjectileSpeed", &Row::m_attackProjectileSpeed)
        .Field("movementSpeed", &Row::m_movementSpeed)
        .Field("movementSpeedType", &Row::m_movementSpeedType)
        .Field("baseReviveTimeSeconds", &Row::m_baseReviveTimeSeconds)
        .Field("healthRegenPerSecond", &Row::m_healthRegenPerSecond)
        .Field("attackKnockBackDistance", &Row::m_attackKnockBackDistance)
        .Field("attackKnockBackTime", &Row::m_attackKnockBackTime)
        .Field("spellId", &Row::m_spellId)
        .Field("passiveId", &Row::m_passiveId)
        .Field("canBeOwned", &Row::m_canBeOwned)
        .Field("basePowerLevel", &Row::m_basePowerLevel)
        .Field("baseDefensePowerLevel", &Row::m_baseDefensePowerLevel)
        .Field("pushbackResistancePercentage", &Row::m_pushbackResistancePercentage)
        .Field("factionAffiliation", &Row::m_factionAffiliation)
        .Field("immuneToSpells", &Row::m_immuneToSpells)
        .Field("canSelfRevive", &Row::m_canSelfRevive)
        .Field("selfReviveTime", &Row::m_selfReviveTime)
        .Field("spellIdCastOnSelfRevive", &Row::m_spellIdCastOnSelfRevive)
        .Field("spellIdCastOnSelfRevive2", &Row::m_spellIdCastOnSelfRevive2)
        .Field("stunImmunityTime", &Row::m_stunImmunityTime);
}

// Asks at each call instead of storing the answer, because the same unit waits differently inside
// and outside an event raid. With no online manager or no event manager it falls through to the
// ordinary raid values.
float CharacterDefinition::GetSendNextCooldown() const {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    if (events && events->IsRaiding()) {
        const EventRaidValues& values = events->RaidValues();
        switch (m_rarity) {
        case Rarity::Common: return values.RaiderCooldownSecondsCommon();
        case Rarity::Rare: return values.RaiderCooldownSecondsRare();
        // `default` also takes `None` and `MAX`, so a unit without a rarity waits as long as an
        // epic one.
        default: return values.RaiderCooldownSecondsEpic();
        }
    }
    const PVPRaidValues& values = DatabaseManager::PVPRaidValues();
    switch (m_rarity) {
    case Rarity::Common: return values.RadierCooldownSecondsCommon();
    case Rarity::Rare: return values.RaiderCooldownSecondsRare();
    default: return values.RaiderCooldownSecondsEpic();
    }
}

void CharacterLevelDefinition::Describe(engine::Type<CharacterLevelDefinition>& type) {
    using Row = CharacterLevelDefinition;
    // `Base` brings in what `CollectableLevelDefinition` describes; the list adds this class's own
    // fields. Names such as "damageMaxMultipler" are data names, to be changed only together with
    // the tables.
    type.Base<CollectableLevelDefinition>()
        .Field("monsterLevel", &Row::m_monsterLevel)
        .Field("levelUpGoldCost", &Row::m_levelUpGoldCost)
        .Field("damageMinMultiplier", &Row::m_damageMinMultiplier)
        .Field("damageMaxMultipler", &Row::m_damageMaxMultipler)
        .Field("healthMultiplier", &Row::m_healthMultiplier)
        .Field("attackCooldownMultiplier", &Row::m_attackCooldownMultiplier)
        .Field("movementSpeedMultipler", &Row::m_movementSpeedMultipler)
        .Field("reviveTimeSecondsMultiplier", &Row::m_reviveTimeSecondsMultiplier)
        .Field("healthRegenPerSecondMultipler", &Row::m_healthRegenPerSecondMultipler)
        .Field("powerLevelMultiplier", &Row::m_powerLevelMultiplier);
}

void CharacterUnlockDefinition::Describe(engine::Type<CharacterUnlockDefinition>& type) {
    using Row = CharacterUnlockDefinition;
    type.Field("monsterId", &Row::m_monsterId)
        .Field("locationUnlock", &Row::m_locationUnlock)
        .Field("weight", &Row::m_weight)
        .Field("firstTimeWeight", &Row::m_firstTimeWeight);
}

bool CharacterUnlockDefinition::IsLimitedEdition() const {
    // Looks for the word anywhere in the location, in all capitals or all small letters: "LIMITED"
    // matches, "L003" and an empty location do not.
    return m_locationUnlock.find("LIMITED") != std::string::npos ||
           m_locationUnlock.find("limited") != std::string::npos;
}

} // namespace vusk::game
