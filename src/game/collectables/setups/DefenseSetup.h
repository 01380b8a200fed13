#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vusk::game {

class ISpellTarget;
class Trap;

/// Which trap stands in each room, for one kind of defence. It links the traps weakly: the trap manager owns them.
class DefenseSetup {
public:
    /// The trap set in that room of that location, or none.
    std::shared_ptr<Trap> GetAssignedTrap(int location, int room) const {
        const auto found = m_traps.find({location, room});
        return found == m_traps.end() ? nullptr : found->second.lock();
    }

    /// An empty pointer takes the room's trap away.
    void SetAssignedTrap(int location, int room, std::weak_ptr<Trap> trap) {
        m_traps[{location, room}] = std::move(trap);
    }

    /// The placed defenders and traps as spells see them, in location and room order. The lists are refilled on each
    /// call: do not keep one across another call.
    const std::vector<ISpellTarget*>& GetCharacterSpellTargets() { return m_assignedCharactersCache; }
    const std::vector<ISpellTarget*>& GetTrapSpellTargets() { return m_assignedTrapsCache; }

    // TODO(collectables): the defenders of the rooms, and storing the set-up.

private:
    std::map<std::pair<int, int>, std::weak_ptr<Trap>> m_traps;
    std::vector<ISpellTarget*> m_assignedCharactersCache;
    std::vector<ISpellTarget*> m_assignedTrapsCache;
};

} // namespace vusk::game
