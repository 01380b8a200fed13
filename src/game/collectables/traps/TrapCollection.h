#pragma once

#include "game/app/data/IDataLoader.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/traps/Trap.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vusk::game {

namespace AppServer {
struct UserState;
}

class TrapManager;

/// The traps that one defence set-up draws on: the player's own (the trap manager's, shared) or an opponent's, made
/// from the records of their dungeon and never saved.
class TrapCollection final : public ICollectableManager {
public:
    TrapCollection(TrapManager* manager, bool ownDungeon) : m_manager(manager), m_ownDungeon(ownDungeon) {}

    bool IsOwnDungeon() const { return m_ownDungeon; }
    const std::vector<std::shared_ptr<Trap>>& Traps() const { return m_traps; }
    bool Contains(std::string_view id) const { return GetTrap(id) != nullptr; }
    /// Null when the collection has no trap of that identifier.
    std::shared_ptr<Trap> GetTrapByStringId(std::string_view id) const { return GetTrap(id); }

    std::vector<std::shared_ptr<ICollectable>> Collectables() const override {
        return {m_traps.begin(), m_traps.end()};
    }
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override { return GetTrap(id); }

    /// The own dungeon's traps. TODO(collectables): the trap manager holds no traps yet.
    void LoadData(IDataLoader& /*loader*/) { Clear(); }
    /// An opponent's traps. TODO(collectables): traps cannot be made from records yet, so an opponent has none.
    bool LoadRemoteDungeon(const AppServer::UserState& /*userState*/) {
        Clear();
        return true;
    }
    /// The own collection: the trap manager's traps, shared.
    void UseOwnTraps(std::vector<std::shared_ptr<Trap>> traps) { m_traps = std::move(traps); }
    void Clear() { m_traps.clear(); }
    /// The frame step of every trap. TODO(collectables): traps have no clock yet.
    void UpdateTime(double /*deltaTime*/) {}

private:
    std::shared_ptr<Trap> GetTrap(std::string_view id) const {
        for (const auto& trap : m_traps) {
            if (trap->Id() == id) {
                return trap;
            }
        }
        return nullptr;
    }

    [[maybe_unused]] TrapManager* m_manager;
    bool m_ownDungeon;
    std::vector<std::shared_ptr<Trap>> m_traps;
};

} // namespace vusk::game
