/*
 * Builds the list of units that one application of a spell effect hits. PickTargets empties the
 * list, settles the trigger and self cases at once, and otherwise turns the spell's place into
 * areas and its target type into kinds of unit. The gatherers walk raids for raiders and the
 * current defence set-up for defenders and traps, and whatever they find goes through AddTarget,
 * which drops the dead. FilterOnTargetingType then thins the list in place. The list and the area
 * buffer are members reused by the next pick, so results hold only until then.
 */
#include "game/spells/SpellTargetingLogic.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/pets/PetSpellCaster.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/CloserComparer.h"
#include "game/raids/EnvironmentCharacter.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/TargetInFront.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {
namespace {

using Area = SpellTargetingLogic::Area;

// Without a generator manager the answer is 0, which leaves a caster in a room with no room above
// it.
int MaxRoomsPerLocation() {
    const auto generators = CurrencyGeneratorManager::Instance();
    return generators ? generators->MaxGeneratorsPerGroup() : 0;
}

// Each index is matched on its own, so {ALL, 3} means room 3 of any location. GatherRaidersOf uses
// that form, because the raid has already fixed the location.
bool InArea(const ISpellLocation& unit, const Area& area) {
    return (area.environmentIndex == Area::ALL || unit.EnvironmentIndex() == area.environmentIndex) &&
           (area.roomIndex == Area::ALL || unit.RoomIndex() == area.roomIndex);
}

// The size test matters: resizing an empty list to 1 would add an entry that points at nobody.
void KeepFirst(std::vector<engine::Ref<ISpellTarget>>& targets) {
    if (targets.size() > 1) {
        targets.resize(1);
    }
}

// Compares by identity and removes at most one entry. A null target removes nothing; without the
// early return it would match an entry whose unit has gone.
void RemoveFirst(std::vector<engine::Ref<ISpellTarget>>& targets, const ISpellTarget* target) {
    if (!target) {
        return;
    }
    const auto found =
        std::find_if(targets.begin(), targets.end(), [&](const auto& each) { return each.Get() == target; });
    if (found != targets.end()) {
        targets.erase(found);
    }
}

DefenseSetup* CurrentSetup() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->GetCurrentDefenseSetup() : nullptr;
}

// Without a set-up manager the player's own defence is assumed, so spells on the enemy dungeon
// pick nobody while those on the player's dungeon can go on.
DefenseSetupType CurrentSetupType() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->SetupType() : DefenseSetupType::OwnAuditDefense;
}

} // namespace

// The caster is held by reference and must outlive this object. The definition is shared, and is
// read without a null test, so it must be set.
SpellTargetingLogic::SpellTargetingLogic(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition)
    : m_caster(caster), m_definition(std::move(definition)) {}

// The index must lie between 0 and Count() - 1; unlike Item, this does not check it. Later targets
// move down by one, so a loop that removes while it walks should run from the back.
void SpellTargetingLogic::RemoveAt(int index) {
    m_currentTargets.erase(m_currentTargets.begin() + index);
}

// Asking for null answers true when some target in the list has gone since the pick, because its
// link then reads as null.
bool SpellTargetingLogic::Contains(const ISpellTarget* target) const {
    return std::any_of(m_currentTargets.begin(), m_currentTargets.end(),
                       [&](const auto& each) { return each.Get() == target; });
}

bool SpellTargetingLogic::HitsEnemies() const {
    const SpellTargetType type = m_definition->TargetType();
    return type == SpellTargetType::Enemies || type == SpellTargetType::AllCharacters;
}

bool SpellTargetingLogic::HitsAllies() const {
    const SpellTargetType type = m_definition->TargetType();
    return type == SpellTargetType::Allies || type == SpellTargetType::AllCharacters;
}

// Relics are tested first because their side depends on the set-up, where the kinds below defend
// under every set-up. The player's own relic defends in OwnAuditDefense but attacks in
// OpponentPvPDefense. A null caster fails each cast and so counts as attacking.
bool SpellTargetingLogic::IsDefendingSide(const ISpellCaster* caster, DefenseSetupType setupType) {
    if (const auto* relic = dynamic_cast<const Artifact*>(caster)) {
        // A relic stands with the defence of the dungeon it belongs to.
        return relic->IsOwnedByPlayer() ? setupType == DefenseSetupType::OwnAuditDefense
                                        : setupType == DefenseSetupType::OpponentPvPDefense;
    }
    return dynamic_cast<const Defender*>(caster) != nullptr || dynamic_cast<const Trap*>(caster) != nullptr ||
           dynamic_cast<const PetSpellCaster*>(caster) != nullptr ||
           dynamic_cast<const EnvironmentCharacter*>(caster) != nullptr;
}

// Each dungeon needs both the right set-up and the right side: a defender's spell on the player's
// dungeon works in OwnAuditDefense, and an attacker's spell on that dungeon never does.
bool SpellTargetingLogic::ReachesDungeon(SpellTargetLocation location, DefenseSetupType setupType, bool defendingSide) {
    if (location == SpellTargetLocation::EnemyDungeon) {
        return setupType == DefenseSetupType::OpponentPvPDefense && !defendingSide;
    }
    if (location == SpellTargetLocation::PlayersDungeon) {
        return setupType == DefenseSetupType::OwnAuditDefense && defendingSide;
    }
    return true;
}

// Translates the caster's view of friend and foe into fixed kinds of unit. For a defender, Enemies
// gives raiders and Allies gives defenders; for an attacker the two swap. AllCharacters gives both
// for either side, and a type that is none of these gives nothing.
SpellTargetingLogic::Wanted SpellTargetingLogic::WhatToGather(bool defendingSide, SpellTargetType type,
                                                              SpellTargeting targeting) {
    const bool enemies = type == SpellTargetType::Enemies || type == SpellTargetType::AllCharacters;
    const bool allies = type == SpellTargetType::Allies || type == SpellTargetType::AllCharacters;
    // The defence's enemies are the raiders; the attackers' enemies are the monsters and traps.
    const bool ownSide = defendingSide ? allies : enemies;
    // Traps stand with the defence, so they are wanted as a defender's allies or an attacker's
    // enemies. This is the one way to gather them: no other targeting adds traps, and this one
    // adds no characters.
    if (targeting == SpellTargeting::Trap) {
        return {.traps = ownSide};
    }
    return defendingSide ? Wanted{.raiders = enemies, .defenders = allies}
                         : Wanted{.raiders = allies, .defenders = enemies};
}

// For callers that want a list of their own; PickTargets uses the other overload to keep reusing
// one buffer.
std::vector<Area> SpellTargetingLogic::AreasSearched(SpellTargetLocation location, int castEnvironment, int castRoom,
                                                     int casterLevel, int maxRooms) {
    std::vector<Area> areas;
    AreasSearched(location, castEnvironment, castRoom, casterLevel, maxRooms, areas);
    return areas;
}

// The order of the areas becomes the order in which targets are gathered: the cast room first,
// then the room below, then the one above.
void SpellTargetingLogic::AreasSearched(SpellTargetLocation location, int castEnvironment, int castRoom,
                                        int casterLevel, int maxRooms, std::vector<Area>& areas) {
    areas.clear();
    const Area room{castEnvironment, castRoom};
    const Area below{castEnvironment, castRoom - 1};
    const Area above{castEnvironment, castRoom + 1};
    // Rooms count upwards from 0. With 5 rooms, a cast in room 4 has none above (5 < 5 fails) and
    // a cast in room 0 has none below.
    const bool hasBelow = castRoom - 1 >= 0;
    const bool hasAbove = castRoom + 1 < maxRooms;
    switch (location) {
    case SpellTargetLocation::Room:
    case SpellTargetLocation::TrapZone: areas.push_back(room); break;
    case SpellTargetLocation::Location: areas.push_back({castEnvironment, Area::ALL}); break;
    // The empty braces leave both indices at ALL. The two dungeons look the same as Global here,
    // because PickTargets has already ruled out the wrong set-up or side.
    case SpellTargetLocation::Global:
    case SpellTargetLocation::EnemyDungeon:
    case SpellTargetLocation::PlayersDungeon: areas.push_back({}); break;
    case SpellTargetLocation::AdjacentBelow:
        areas.push_back(room);
        if (hasBelow) {
            areas.push_back(below);
        }
        break;
    case SpellTargetLocation::AdjacentAbove:
        areas.push_back(room);
        if (hasAbove) {
            areas.push_back(above);
        }
        break;
    case SpellTargetLocation::AdjacentBoth:
        areas.push_back(room);
        if (hasBelow) {
            areas.push_back(below);
        }
        if (hasAbove) {
            areas.push_back(above);
        }
        break;
    // From the lowest room this adds no area at all, so the spell finds nobody rather than falling
    // back to the cast room.
    case SpellTargetLocation::RoomBelow:
        if (hasBelow) {
            areas.push_back(below);
        }
        break;
    case SpellTargetLocation::RoomAbove:
        if (hasAbove) {
            areas.push_back(above);
        }
        break;
    // The locations count from 0, wherever the cast took place. Levels 1 and 2 reach location 0,
    // level 3 adds location 1 and level 5 adds location 2. Level 0 still reaches location 0, since
    // -1 / 2 rounds towards zero.
    case SpellTargetLocation::SomeLocations:
        // Every second level reaches one location further.
        for (int environment = 0; environment <= (casterLevel - 1) / 2; ++environment) {
            areas.push_back({environment, Area::ALL});
        }
        break;
    case SpellTargetLocation::None: break;
    }
    // A caster in no room or no location finds nothing in rooms or locations.
    std::erase_if(areas, [](const Area& area) {
        // ALL is itself negative (-2), so it has to be exempted by name; otherwise the areas for
        // whole locations and the whole dungeon would be erased too.
        return (area.environmentIndex != Area::ALL && area.environmentIndex < 0) ||
               (area.roomIndex != Area::ALL && area.roomIndex < 0);
    });
}

// For a trap at 3 with a zone from -1 to 2, the zone runs from 2 to 5: a raider at 2 is outside,
// and one at 5 is inside.
bool SpellTargetingLogic::InTrapZone(float position, float trapPosition, float zoneMin, float zoneMax) {
    return position > trapPosition + zoneMin && position <= trapPosition + zoneMax;
}

void SpellTargetingLogic::FilterOnTargetingType(std::vector<engine::Ref<ISpellTarget>>& targets,
                                                SpellTargeting targeting, const OngoingEffect& effect, float facing,
                                                float castPosition) {
    // Links to units that have gone are dropped first, because the predicate and the comparer
    // below dereference each entry. Targeting kinds without a case of their own keep everything
    // that is left.
    std::erase_if(targets, [](const auto& each) { return !each; });
    switch (targeting) {
    case SpellTargeting::Closest: {
        // Only what stands ahead of the caster, or exactly where it casts, can be the closest.
        TargetInFront& inFront = TargetInFront::CachedInstance();
        // The instance is shared and keeps the values of its last user, so both fields must be set
        // before the predicate is used. The same holds for the comparer's reference point.
        inFront.ReferencePoint = castPosition;
        // The facing is turned round on purpose: the predicate then matches what lies behind the
        // caster, and that is what gets erased.
        inFront.Facing = -facing;
        std::erase_if(targets, [&](const auto& each) { return inFront.Predicate()(*each); });
        CloserComparer& closer = CloserComparer::CachedInstance();
        closer.ReferencePoint = castPosition;
        // Sorting puts the nearest unit first, which is the one kept. If nobody stood ahead, the
        // list is already empty and stays so.
        InsertionSort(targets, [&](const auto& a, const auto& b) { return closer.Compare(*a, *b); });
        KeepFirst(targets);
        break;
    }
    case SpellTargeting::Random: {
        Random& random = engine::GameRandom();
        // Swaps each place with itself or a later one. The first swap alone decides who is kept;
        // the others only draw more numbers from the game's random source, one fewer in total than
        // there are targets, and changing that count would shift later rolls. A single target
        // draws none.
        for (int i = 0; i + 1 < static_cast<int>(targets.size()); ++i) {
            std::swap(targets[i], targets[random.Range(i, static_cast<int>(targets.size()))]);
        }
        KeepFirst(targets);
        break;
    }
    // If the triggering unit has gone, its link is null and nobody is left out.
    case SpellTargeting::AllExceptTrigger: RemoveFirst(targets, effect.InitialTarget.Get()); break;
    // The caster comes from the effect, since this method is static. A caster that cannot be a
    // target casts to null, and then nobody is left out.
    case SpellTargeting::AllExceptSelf:
        RemoveFirst(targets, dynamic_cast<const ISpellTarget*>(effect.Caster.Get()));
        break;
    default: break;
    }
}

// Trigger, caster and gathered units all enter the list here, so a fresh pick holds only units
// that were alive when added. Duplicates are not looked for: a unit offered twice is listed twice.
void SpellTargetingLogic::AddTarget(ISpellTarget* target) {
    if (target && target->IsAlive()) {
        m_currentTargets.emplace_back(target);
    }
}

// The list is emptied before any test, so each early return leaves no targets rather than those of
// the last pick.
void SpellTargetingLogic::PickTargets(const OngoingEffect& forEffect) {
    m_currentTargets.clear();
    const SpellTargetLocation location = m_definition->TargetLocation();
    const DefenseSetupType setupType = CurrentSetupType();
    const bool defending = IsDefendingSide(&m_caster, setupType);
    // Tests the set-up alone, and comes before the trigger and self cases so that they obey it
    // too. The caster's side is left to ReachesDungeon further down, which those two cases never
    // get to.
    if ((location == SpellTargetLocation::EnemyDungeon && setupType != DefenseSetupType::OpponentPvPDefense) ||
        (location == SpellTargetLocation::PlayersDungeon && setupType != DefenseSetupType::OwnAuditDefense)) {
        return;
    }
    // The triggering unit is taken as it is: neither its side nor its room is compared with the
    // spell's target type or place.
    if (m_definition->Targeting() == SpellTargeting::Trigger) {
        AddTarget(forEffect.InitialTarget.Get());
        return;
    }
    // A caster that is not itself a possible target casts to null, which AddTarget ignores, so the
    // list stays empty.
    if (m_definition->Targeting() == SpellTargeting::Self) {
        AddTarget(dynamic_cast<ISpellTarget*>(&m_caster));
        return;
    }
    if (!ReachesDungeon(location, setupType, defending)) {
        return;
    }
    // A negative cast position means that none was recorded, so the caster's present position
    // stands in. 0 is a real position and is kept.
    const float castPosition = forEffect.CastPosition < 0 ? m_caster.RoomPosition() : forEffect.CastPosition;
    const Wanted wanted = WhatToGather(defending, m_definition->TargetType(), m_definition->Targeting());
    // Nothing that a gather calls picks again, so the list of places can be kept from one pick to the next.
    AreasSearched(location, forEffect.CastEnvironmentIndex, forEffect.CastRoomIndex, m_caster.Level(),
                  MaxRoomsPerLocation(), m_areas);
    // A trap zone covers part of a room, so raiders need a test by position where the other places
    // need only indices. Defenders are not gathered there, even when the target type asks for
    // them.
    for (const Area& area : m_areas) {
        if (location == SpellTargetLocation::TrapZone) {
            if (wanted.raiders) {
                GatherTrapZoneRaiders(m_caster, area.environmentIndex, area.roomIndex);
            }
            if (wanted.traps) {
                GatherRoomTraps(area.environmentIndex, area.roomIndex);
            }
        } else {
            Gather(area, wanted);
        }
    }
    // The defending side faces -1 and the attacking side +1, which decides what counts as ahead
    // for the closest target.
    if (!m_currentTargets.empty()) {
        FilterOnTargetingType(m_currentTargets, m_definition->Targeting(), forEffect, defending ? -1.0F : 1.0F,
                              castPosition);
    }
}

// Picks the widest gatherer that the area allows. The location is tested first, so when it is ALL
// the room index is not looked at.
void SpellTargetingLogic::Gather(const Area& area, const Wanted& wanted) {
    if (area.environmentIndex == Area::ALL) {
        if (wanted.raiders) {
            GatherGlobalRaiders();
        }
        if (wanted.defenders) {
            GatherGlobalDefenders();
        }
        if (wanted.traps) {
            GatherGlobalTraps();
        }
    } else if (area.roomIndex == Area::ALL) {
        if (wanted.raiders) {
            GatherEnvironmentRaiders(area.environmentIndex);
        }
        if (wanted.defenders) {
            GatherEnvironmentDefenders(area.environmentIndex);
        }
        if (wanted.traps) {
            GatherEnvironmentTraps(area.environmentIndex);
        }
    } else {
        if (wanted.raiders) {
            GatherRoomRaiders(area.environmentIndex, area.roomIndex);
        }
        if (wanted.defenders) {
            GatherRoomDefenders(area.environmentIndex, area.roomIndex);
        }
        if (wanted.traps) {
            GatherRoomTraps(area.environmentIndex, area.roomIndex);
        }
    }
}

// Raiders are reached through their raids, so the whole dungeon means going through each active
// raid with no limit on the room.
void SpellTargetingLogic::GatherGlobalRaiders() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        for (Raid* raid : raids->ActiveRaids()) {
            GatherRaidersOf(raid, Area::ALL);
        }
    }
}

// The empty area has ALL in both indices, so GatherPlaced lets every placed unit through to
// AddTarget.
void SpellTargetingLogic::GatherGlobalDefenders() {
    if (DefenseSetup* setup = CurrentSetup()) {
        GatherPlaced(setup->GetCharacterSpellTargets(), {});
    }
}

void SpellTargetingLogic::GatherGlobalTraps() {
    if (DefenseSetup* setup = CurrentSetup()) {
        GatherPlaced(setup->GetTrapSpellTargets(), {});
    }
}

// A whole location is a room search with ALL as the room; the defender and trap versions below
// work the same way.
void SpellTargetingLogic::GatherEnvironmentRaiders(int environmentIndex) {
    GatherRoomRaiders(environmentIndex, Area::ALL);
}

void SpellTargetingLogic::GatherEnvironmentDefenders(int environmentIndex) {
    GatherRoomDefenders(environmentIndex, Area::ALL);
}

void SpellTargetingLogic::GatherEnvironmentTraps(int environmentIndex) {
    GatherRoomTraps(environmentIndex, Area::ALL);
}

// Without a raid manager a null raid is passed on; GatherRaidersOf tests the raid before it reads
// anything from it.
void SpellTargetingLogic::GatherRoomRaiders(int environmentIndex, int roomIndex) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    GatherRaidersOf(raids ? raids->GetRaidInEnvironment(environmentIndex) : nullptr, roomIndex);
}

void SpellTargetingLogic::GatherRoomDefenders(int environmentIndex, int roomIndex) {
    if (DefenseSetup* setup = CurrentSetup()) {
        GatherPlaced(setup->GetCharacterSpellTargets(), {environmentIndex, roomIndex});
    }
}

void SpellTargetingLogic::GatherRoomTraps(int environmentIndex, int roomIndex) {
    if (DefenseSetup* setup = CurrentSetup()) {
        GatherPlaced(setup->GetTrapSpellTargets(), {environmentIndex, roomIndex});
    }
}

// Compares rooms only, never locations: the caller has either chosen the raid by its location or
// wants raiders everywhere.
void SpellTargetingLogic::GatherRaidersOf(Raid* raid, int roomIndex) {
    // The order matters: the party is asked for only once the raid has passed the activity test.
    if (!RaidManager::IsActive(raid) || !raid->Party()) {
        return;
    }
    // A copy: the list may change while its raiders are read.
    const std::vector<std::shared_ptr<Raider>> raiders = raid->Party()->AliveRaiders();
    for (const auto& raider : raiders) {
        if (raider && InArea(*raider, {Area::ALL, roomIndex})) {
            AddTarget(raider.get());
        }
    }
}

// Serves defenders and traps alike, and any width of area, since InArea treats ALL as a match.
// Empty places in the list are skipped.
void SpellTargetingLogic::GatherPlaced(const std::vector<ISpellTarget*>& placed, const Area& area) {
    for (ISpellTarget* unit : m_placedWalk.Of(placed)) {
        if (unit && InArea(*unit, area)) {
            AddTarget(unit);
        }
    }
}

// The zone is measured from the trap, not from the caster: a caster that is no trap borrows the
// zone of the trap assigned to the room. With no trap there, nobody is added.
void SpellTargetingLogic::GatherTrapZoneRaiders(const ISpellCaster& caster, int environmentIndex, int roomIndex) {
    const Trap* trap = dynamic_cast<const Trap*>(&caster);
    // Declared outside the branch so that it keeps the assigned trap alive while the plain pointer
    // to it is used below.
    std::shared_ptr<Trap> assigned;
    if (!trap) {
        DefenseSetup* setup = CurrentSetup();
        assigned = setup ? setup->GetAssignedTrap(environmentIndex, roomIndex) : nullptr;
        trap = assigned.get();
    }
    // Casting a null trap gives null again, so the one test on the location also covers a room
    // without a trap.
    const auto* trapLocation = dynamic_cast<const ISpellLocation*>(trap);
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!trapLocation || !raids) {
        return;
    }
    Raid* raid = raids->GetRaidInEnvironment(environmentIndex);
    if (!RaidManager::IsActive(raid) || !raid->Party()) {
        return;
    }
    // Copied for the same reason as in GatherRaidersOf: the party's own list may change during the
    // walk.
    const std::vector<std::shared_ptr<Raider>> raiders = raid->Party()->AliveRaiders();
    for (const auto& raider : raiders) {
        // The room must match exactly, without ALL as a wildcard, because positions are compared
        // within one room. The cheap room test also runs before the zone is worked out.
        if (raider && raider->RoomIndex() == roomIndex &&
            InTrapZone(raider->RoomPosition(), trapLocation->RoomPosition(), trap->Visuals().TrapZoneMin(),
                       trap->Visuals().TrapZoneMax())) {
            AddTarget(raider.get());
        }
    }
}

} // namespace vusk::game
