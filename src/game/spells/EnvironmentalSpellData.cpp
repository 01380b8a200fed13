/*
 * Turns one scene row into a spell and switches it with the raids. Initialisation looks the row up
 * in the spell table and builds caster and spell; each raid start or end then checks the flags for
 * that kind of raid and either casts or stops. Every call on the spell is guarded, so a row whose
 * id was not found stays idle.
 */
#include "game/spells/EnvironmentalSpellData.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/raids/EnvironmentCharacter.h"
#include "game/raids/Raid.h"
#include "game/spells/EnvironmentalSpell.h"
#include "game/spells/SpellDefinition.h"

namespace vusk::game {

void EnvironmentalSpellData::Describe(engine::Type<EnvironmentalSpellData>& type) {
    using Row = EnvironmentalSpellData;
    type.Field("envSpellId", &Row::m_envSpellId)
        .Field("castOnInit", &Row::castOnInit)
        .Field("activeDuringPve", &Row::m_activeDuringPve)
        .Field("activeAfterPve", &Row::m_activeAfterPve)
        .Field("activeDuringPvp", &Row::m_activeDuringPvp)
        .Field("activeAfterPvp", &Row::m_activeAfterPvp)
        .Field("activeDuringEvent", &Row::m_activeDuringEvent)
        .Field("activeAfterEvent", &Row::m_activeAfterEvent);
}

void EnvironmentalSpellData::Initialize(const CharacterTables* tables) {
    m_caster = std::make_shared<EnvironmentCharacter>();
    // Null tables, a missing spell table and an unknown id all end here the same way, with a
    // caster but no spell.
    const auto row = tables && tables->spells ? tables->spells->GetDefinitionByStringId(m_envSpellId) : nullptr;
    if (!row) {
        return;
    }
    m_envSpell = std::make_shared<EnvironmentalSpell>(*m_caster, row, tables);
    if (castOnInit) {
        CastEnvSpell();
    }
}

void EnvironmentalSpellData::CastEnvSpell() {
    // Casting goes through the timer trigger, the one by which spells fire without a player.
    if (m_envSpell) {
        m_envSpell->OnTimer();
    }
}

void EnvironmentalSpellData::StopEnvSpell() {
    if (m_envSpell) {
        m_envSpell->StopAllEffects();
    }
}

void EnvironmentalSpellData::CancelEnvSpell() {
    StopEnvSpell();
}

bool EnvironmentalSpellData::EventRaidBusy() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    return events && events->IsRaiding();
}

bool EnvironmentalSpellData::CheckConditionsDuring(const Raid& raid) const {
    // A busy event run overrides the other flags. With only m_activeDuringPvp set, an attack
    // during such a run yields false, and an audit yields false whatever is set.
    if (EventRaidBusy()) {
        return m_activeDuringEvent && raid.IsPvP();
    }
    return (m_activeDuringPve && !raid.IsPvP()) || (m_activeDuringPvp && raid.IsPvP());
}

bool EnvironmentalSpellData::CheckConditionsAfter(const Raid& raid) const {
    // The event state is read when the raid ends, so the event flag counts only if the run is
    // still busy at that moment.
    if (EventRaidBusy()) {
        return m_activeAfterEvent && raid.IsPvP();
    }
    return (m_activeAfterPve && !raid.IsPvP()) || (m_activeAfterPvp && raid.IsPvP());
}

void EnvironmentalSpellData::RaidStarted(const Raid& raid) {
    if (CheckConditionsDuring(raid)) {
        CastEnvSpell();
    } else {
        StopEnvSpell();
    }
}

void EnvironmentalSpellData::RaidEnded(const Raid& raid) {
    if (CheckConditionsAfter(raid)) {
        CastEnvSpell();
    } else {
        // Effects cast at the raid's start do not outlast it unless the matching after-flag is
        // set.
        StopEnvSpell();
    }
}

void EnvironmentalSpellData::UpdateTime(double deltaTime) {
    if (m_envSpell) {
        m_envSpell->UpdateTime(deltaTime);
    }
}

void EnvironmentalSpellData::AddTime(double deltaTime) {
    if (m_envSpell) {
        m_envSpell->AddTime(deltaTime);
    }
}

} // namespace vusk::game
