/*
 * Holds a routine until the dungeon view is initialised, then subscribes to raid starts and ends
 * and initialises the rows. After that it passes each raid event and time step to every row, and
 * the row itself chooses between casting and stopping. Time steps that arrive earlier find rows
 * without a spell and change nothing. Destruction stops the effects of all rows.
 */
#include "game/spells/EnvironmentalEffectsManager.h"

#include "engine/routine/Routine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"

namespace vusk::game {

void EnvironmentalEffectsManager::Describe(engine::Type<EnvironmentalEffectsManager>& type) {
    type.Field("envSpellList", &EnvironmentalEffectsManager::m_envSpellList);
}

void EnvironmentalEffectsManager::OnStart() {
    StartRoutine(InitialiseWhenDungeonIsReady());
}

engine::Routine EnvironmentalEffectsManager::InitialiseWhenDungeonIsReady() {
    co_await engine::Until([] { return EnvironmentManager::IsInitialised(); });
    Initialise();
}

void EnvironmentalEffectsManager::Initialise() {
    // A second pass would add both raid handlers again and replace every row's caster and spell.
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &EnvironmentalEffectsManager::RaidStarted);
        raids->OnRaidEnded.Add(this, &EnvironmentalEffectsManager::RaidEnded);
    }
    // Without a character manager the rows get null tables: each still makes its caster but no
    // spell, so later casts, stops and time steps skip it.
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterTables* tables = characters ? characters->Tables().get() : nullptr;
    for (EnvironmentalSpellData& row : m_envSpellList) {
        row.Initialize(tables);
    }
}

void EnvironmentalEffectsManager::OnDestroy() {
    for (EnvironmentalSpellData& row : m_envSpellList) {
        row.StopEnvSpell();
    }
}

void EnvironmentalEffectsManager::RaidStarted(Raid& raid) {
    for (EnvironmentalSpellData& row : m_envSpellList) {
        row.RaidStarted(raid);
    }
}

void EnvironmentalEffectsManager::RaidEnded(Raid& raid) {
    for (EnvironmentalSpellData& row : m_envSpellList) {
        row.RaidEnded(raid);
    }
}

void EnvironmentalEffectsManager::UpdateTime(double deltaTime) {
    for (EnvironmentalSpellData& row : m_envSpellList) {
        row.UpdateTime(deltaTime);
    }
}

void EnvironmentalEffectsManager::AddTime(double deltaTime) {
    for (EnvironmentalSpellData& row : m_envSpellList) {
        row.AddTime(deltaTime);
    }
}

} // namespace vusk::game
