#pragma once

#include "game/collectables/traps/Trap.h"
#include "game/raids/RaidCharacter.h"

#include <memory>

namespace vusk::game {

/// Shows a trap in its room.
class RaidTrap final : public RaidCharacter {
public:
    // TODO(raids): take the trap's raid state, and follow its triggers.
    void Initialise(std::shared_ptr<game::Trap> trap) { m_trap = std::move(trap); }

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
