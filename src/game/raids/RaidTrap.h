#pragma once

#include "game/collectables/traps/Trap.h"
#include "game/raids/RaidCharacter.h"

#include <memory>

namespace vusk::game {

class RoomUI;

/// Shows a trap in its room.
class RaidTrap final : public RaidCharacter {
public:
    static void Describe(engine::Type<RaidTrap>& /*type*/) {}

    // TODO(raids): take the trap's raid state, and follow its triggers.
    void Initialise(std::shared_ptr<game::Trap> trap) { m_trap = std::move(trap); }
    /// Binds the view to the trap set in that room: it goes onto the room's trap anchor, and the trap stands where the
    /// anchor does, in room units, whether or not the room is drawn.
    void Initialise(std::shared_ptr<game::Trap> trap, RoomUI* room);

    game::Trap* Trap() const { return m_trap.get(); }
    /// The trap, so that its figure's damage frame lands its shot.
    IAnimatedUnit* Unit() const override { return m_trap.get(); }
    bool ShouldShow(int environmentIndex) const override {
        return m_trap && m_trap->EnvironmentIndex() == environmentIndex;
    }
    void SetSortingOffset() override {}

private:
    std::shared_ptr<game::Trap> m_trap;
};

} // namespace vusk::game
