#pragma once

#include "engine/content/Type.h"

#include <memory>
#include <string>

namespace vusk::game {

class EnvironmentCharacter;
class EnvironmentalSpell;
class Raid;
struct CharacterTables;

/// One spell that the dungeon casts, set in the scene: which row of the spell table, and for which kinds of raid it
/// runs while the raid is under way and after it has ended. Each raid start and each raid end either casts it again
/// or stops its effects.
///
/// It owns its caster and its spell, made when it is initialised; until then the time steps skip it.
struct EnvironmentalSpellData {
    static void Describe(engine::Type<EnvironmentalSpellData>& type);

    std::string m_envSpellId;
    /// Cast once as soon as it is initialised, before any raid.
    bool castOnInit = false;
    /// While an audit of the player's own dungeon runs, and after it has ended.
    bool m_activeDuringPve = false;
    bool m_activeAfterPve = false;
    /// While an attack on another dungeon runs, and after it.
    bool m_activeDuringPvp = false;
    bool m_activeAfterPvp = false;
    /// While an attack of an event run goes on, and after it.
    bool m_activeDuringEvent = false;
    bool m_activeAfterEvent = false;

    std::shared_ptr<EnvironmentCharacter> m_caster;
    std::shared_ptr<EnvironmentalSpell> m_envSpell;

    /// Makes the spell from the tables. A spell id that names no row is warned about and leaves the row idle.
    void Initialize(const CharacterTables* tables);
    void CastEnvSpell();
    void StopEnvSpell();
    void CancelEnvSpell();
    bool CheckConditionsDuring(const Raid& raid) const;
    bool CheckConditionsAfter(const Raid& raid) const;
    void RaidStarted(const Raid& raid);
    void RaidEnded(const Raid& raid);
    void UpdateTime(double deltaTime);
    void AddTime(double deltaTime);

    /// Whether an attack of an event run is under way or being decided.
    static bool EventRaidBusy();
};

} // namespace vusk::game
