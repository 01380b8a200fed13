#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/pvp/factions/Faction.h"

namespace vusk::game {

/// The faction that the player has joined, which decides the colours of their pet and the bonus of their monsters.
// TODO(pvp): factions cannot be joined yet, so the player stands with none.
class FactionsManager final : public SingletonInstance<FactionsManager> {
public:
    Faction GetFaction() const { return Faction::Null; }

    VUSK_NESTED_ENUM(UpdateType, decrement = -1, increment = 1);
    // TODO(pvp): the counts of raiders and defenders by faction, and the buffs of the dominant faction of each side.
    void UpdateRaiderFactions(Faction /*faction*/, UpdateType /*change*/) {}
    void UpdateDefenderFactions(Faction /*faction*/, UpdateType /*change*/) {}
    void DistributeDmgBuff() {}
    void DistributeHpBuff() {}
    void AssignMasterDefender(Faction /*faction*/, int /*roomIndex*/) {}

    /// The player joined another faction.
    Event<Faction> OnFactionUpdate;
};

} // namespace vusk::game
