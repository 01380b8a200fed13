#pragma once

#include "base/Event.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/pvp/factions/Faction.h"

namespace vusk::game {

/// The faction that the player has joined, which decides the colours of their pet and the bonus of their monsters.
// TODO(pvp): factions cannot be joined yet, so the player stands with none.
class FactionsManager final : public SingletonInstance<FactionsManager> {
public:
    Faction GetFaction() const { return Faction::Null; }

    /// The player joined another faction.
    Event<Faction> OnFactionUpdate;
};

} // namespace vusk::game
