/*
 * Serves one dungeon's traps from one of two lists: the manager's for the own dungeon, or the
 * collection's own, which AddTrap fills from a server record. Lookups and the frame update go
 * through Traps(), so they work alike on both. Clear and AddTrap touch only the collection's own
 * list and its lookup map, which have to change together.
 */
#include "game/collectables/traps/TrapCollection.h"

#include "base/Format.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/gameserver/AppServer.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

const std::vector<std::shared_ptr<Trap>>& TrapCollection::Traps() const {
    return m_ownDungeon && m_manager ? m_manager->Traps() : m_traps;
}

std::vector<std::shared_ptr<ICollectable>> TrapCollection::Collectables() const {
    const auto& traps = Traps();
    return {traps.begin(), traps.end()};
}

// Goes through GetTrapByStringId, so an unknown identifier logs an error here as well; Contains
// asks the same question without the log.
std::shared_ptr<ICollectable> TrapCollection::GetCollectableById(std::string_view id) const {
    return GetTrapByStringId(id);
}

bool TrapCollection::Contains(std::string_view id) const {
    return std::ranges::any_of(Traps(), [id](const auto& trap) { return trap->Id() == id; });
}

std::shared_ptr<Trap> TrapCollection::GetTrapByStringId(std::string_view id) const {
    // Walks the list instead of using m_trapLookup, because the map knows only what AddTrap made
    // and not the manager's traps or those given to UseOwnTraps.
    for (const auto& trap : Traps()) {
        if (trap->Id() == id) {
            return trap;
        }
    }
    Vorlan::ZVKLog::Error(Format("Tried to get Trap with id {0} but it doesn't exist.", id));
    return nullptr;
}

std::shared_ptr<Trap> TrapCollection::AddTrap(std::string_view id, int level) {
    // For a repeated identifier the level passed in is ignored: records at level 3 and then 5
    // leave one trap at level 3.
    if (const auto found = m_trapLookup.find(std::string(id)); found != m_trapLookup.end()) {
        return found->second;
    }
    auto trap = m_manager ? m_manager->CreateTrap(id, 1) : nullptr;
    if (!trap) {
        return nullptr;
    }
    // A record below level 1 counts as level 1; one above the table, as its highest level.
    trap->SetLevel(std::max(1, level));
    trap->SetLockState(LockState::Unlocked);
    trap->MarkAsOpponents();
    m_trapLookup.emplace(trap->Id(), trap);
    m_traps.push_back(trap);
    return trap;
}

void TrapCollection::Clear() {
    // The copy keeps the traps alive and the loop valid even if stopping an effect leads back to
    // this collection.
    const auto traps = m_traps;
    for (const auto& trap : traps) {
        trap->StopAllEffects();
    }
    m_trapLookup.clear();
    m_traps.clear();
}

void TrapCollection::LoadData(IDataLoader& /*loader*/) {
    Clear();
}

// Starts from an empty collection. A record list that is absent counts as a dungeon without traps
// and succeeds, while the first bad record ends the load.
bool TrapCollection::LoadRemoteDungeon(const AppServer::UserState& userState) {
    Clear();
    if (!userState.tra) {
        return true;
    }
    for (const AppServer::Trap& record : *userState.tra) {
        if (userState.level != 0 && record.Location() != userState.dloc) {
            return false;
        }
        if (!AddTrap(record.Id(), record.Level())) {
            return false;
        }
    }
    return true;
}

void TrapCollection::UpdateTime(double deltaTime) {
    // A frame may change what listeners hold; walk the list as it stood.
    for (const auto& trap : m_walk.Of(Traps())) {
        // Charges come back before the trap's own frame, so one that returns now can already be
        // spent in this frame. An opponent's traps keep the charges they have.
        if (m_ownDungeon) {
            trap->UpdateAndRestoreCharges();
        }
        trap->Update(deltaTime);
    }
}

} // namespace vusk::game
