#pragma once

#include "base/WalkCopy.h"
#include "engine/scene/Ref.h"
#include "game/collectables/setups/DefenseSetupType.h"
#include "game/spells/ISpellTarget.h"
#include "game/spells/SpellTypes.h"

#include <memory>
#include <vector>

namespace vusk::game {

class OngoingEffect;
class Raid;
class SpellDefinition;

/// Decides whom one application of a spell effect hits: it gathers the live units where the spell looks (a room, a
/// location, the whole dungeon, a trap's zone), keeps those of the side it aims at, and picks among them (all, the
/// closest in front, one at random, the trigger, the caster).
///
/// Each spell's effect runner owns one, and with it one target list that every pick refills, because ongoing effects
/// pick again on every frame. The list links its targets weakly; a target that is gone reads as null. A pick never
/// fails: a missing raid, set-up or trap simply adds nobody.
class SpellTargetingLogic {
public:
    /// A place where targets are gathered. `ALL` in the room searches the whole location; in both, everything.
    struct Area {
        static constexpr int ALL = -2;
        int environmentIndex = ALL;
        int roomIndex = ALL;
        bool operator==(const Area&) const = default;
    };

    /// Which kinds of unit one pick gathers.
    struct Wanted {
        bool raiders = false;
        bool defenders = false;
        bool traps = false;
        bool operator==(const Wanted&) const = default;
    };

    SpellTargetingLogic(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition);

    /// Refills the list for one application of `forEffect`.
    void PickTargets(const OngoingEffect& forEffect);

    int Count() const { return static_cast<int>(m_currentTargets.size()); }
    /// Null when the target has gone since the pick.
    ISpellTarget* Item(int index) const { return m_currentTargets.at(index).Get(); }
    void RemoveAt(int index);
    bool Contains(const ISpellTarget* target) const;
    /// The list itself; copy it to keep targets across picks.
    const std::vector<engine::Ref<ISpellTarget>>& AllTargets() const { return m_currentTargets; }

    bool HitsEnemies() const;
    bool HitsAllies() const;

    // The rules of a pick, apart from the dungeon they gather from.

    /// Whether the caster stands with the defence: monsters, traps, pets, the dungeon itself, and a relic in the
    /// defence of its owner. Everything else, and no caster, attacks.
    static bool IsDefendingSide(const ISpellCaster* caster, DefenseSetupType setupType);
    /// Whether a spell aimed at that dungeon reaches anything while that set-up is in force, for a caster of that side.
    static bool ReachesDungeon(SpellTargetLocation location, DefenseSetupType setupType, bool defendingSide);
    static Wanted WhatToGather(bool defendingSide, SpellTargetType type, SpellTargeting targeting);
    /// The places searched, in order, from a cast in that room; `maxRooms` is the most rooms a location has.
    static std::vector<Area> AreasSearched(SpellTargetLocation location, int castEnvironment, int castRoom,
                                           int casterLevel, int maxRooms);
    /// The same into `areas`, which it empties first.
    static void AreasSearched(SpellTargetLocation location, int castEnvironment, int castRoom, int casterLevel,
                              int maxRooms, std::vector<Area>& areas);
    /// Keeps the targets that the rule picks. `facing` is -1 for the defending side and +1 for the attacking side.
    static void FilterOnTargetingType(std::vector<engine::Ref<ISpellTarget>>& targets, SpellTargeting targeting,
                                      const OngoingEffect& effect, float facing, float castPosition);
    /// Whether a unit at `position` lies in the zone of a trap at `trapPosition`: the minimum is left out, the maximum
    /// is in.
    static bool InTrapZone(float position, float trapPosition, float zoneMin, float zoneMax);

private:
    void AddTarget(ISpellTarget* target);
    /// Within one place, raiders first, then monsters, then traps.
    void Gather(const Area& area, const Wanted& wanted);
    void GatherGlobalRaiders();
    void GatherGlobalDefenders();
    void GatherGlobalTraps();
    void GatherEnvironmentRaiders(int environmentIndex);
    void GatherEnvironmentDefenders(int environmentIndex);
    void GatherEnvironmentTraps(int environmentIndex);
    void GatherRoomRaiders(int environmentIndex, int roomIndex);
    void GatherRoomDefenders(int environmentIndex, int roomIndex);
    void GatherRoomTraps(int environmentIndex, int roomIndex);
    /// The raiders in the zone of the trap that casts, or else of the trap placed in that room.
    void GatherTrapZoneRaiders(const ISpellCaster& caster, int environmentIndex, int roomIndex);
    void GatherRaidersOf(Raid* raid, int roomIndex);
    void GatherPlaced(const std::vector<ISpellTarget*>& placed, const Area& area);

    std::vector<engine::Ref<ISpellTarget>> m_currentTargets;
    WalkCopy<ISpellTarget*> m_placedWalk;
    std::vector<Area> m_areas;
    ISpellCaster& m_caster;
    std::shared_ptr<const SpellDefinition> m_definition;
};

} // namespace vusk::game
