#pragma once

#include "base/WalkCopy.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/traps/Trap.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vusk::game {

class IDataLoader;
class TrapManager;

namespace AppServer {
struct UserState;
}

/// The traps that one dungeon's set-ups draw on. The player's own collection is the manager's list itself; an
/// opponent's is built from the server's record of their dungeon and owns its traps (`shared_ptr`), which are never
/// stored, until it is filled again.
class TrapCollection final : public ICollectableManager {
public:
    /// Without a manager, the collection can make no traps and the own one holds what UseOwnTraps gives it.
    TrapCollection(const TrapManager* manager, bool ownDungeon) : m_manager(manager), m_ownDungeon(ownDungeon) {}

    /// For the own dungeon, the manager's list itself, so that it always shows what the manager holds.
    const std::vector<std::shared_ptr<Trap>>& Traps() const;
    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;
    /// Null, with an error, for an identifier that the collection does not hold.
    std::shared_ptr<Trap> GetTrapByStringId(std::string_view id) const;
    bool Contains(std::string_view id) const;
    bool IsOwnDungeon() const { return m_ownDungeon; }

    /// The trap of that identifier at that level, made once: a second record of it gives the first trap. Null, and
    /// nothing added, for an identifier that the trap table does not know.
    std::shared_ptr<Trap> AddTrap(std::string_view id, int level);
    /// Stops the traps' effects and forgets them.
    void Clear();
    /// The own dungeon: the manager's traps.
    void LoadData(IDataLoader& loader);
    void SaveProfile() {}
    void LoadProfile() {}
    /// An opponent's dungeon. A record of the older form (player level 0) may stand in any location; otherwise each
    /// must stand in the defended one. False when a record names a trap that the game does not know or stands
    /// elsewhere; the traps taken until then stay.
    bool LoadRemoteDungeon(const AppServer::UserState& userState);
    /// For tools and tests without a manager: the own collection holds these.
    void UseOwnTraps(std::vector<std::shared_ptr<Trap>> traps) { m_traps = std::move(traps); }

    /// One frame for each trap; the own dungeon's traps first take back the charges that time has earned.
    void UpdateTime(double deltaTime);

private:
    std::unordered_map<std::string, std::shared_ptr<Trap>> m_trapLookup;
    std::vector<std::shared_ptr<Trap>> m_traps;
    const TrapManager* m_manager;
    bool m_ownDungeon;
    WalkCopy<std::shared_ptr<Trap>> m_walk;
};

} // namespace vusk::game
