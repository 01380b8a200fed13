#pragma once

#include "game/raids/Raider.h"

#include <memory>
#include <vector>

namespace vusk::game {

/// The raiders of one raid: who is alive (including those still waiting to enter), who has died, and the order and
/// delays in which they enter.
///
/// It owns its raiders (`shared_ptr`); the raid owns the party. Raiders move from the alive list to the dead list
/// while hooks run, so walkers take a copy of a list before they call into raiders.
// TODO(raids): spawning, the per-tick update, the projectiles of the party and the death handling.
class RaidingParty : public std::enable_shared_from_this<RaidingParty> {
public:
    /// One raider in the spawn queue, with the seconds it waits after the one before; -1 for one sent by hand.
    struct SpawnDelay {
        std::shared_ptr<game::Raider> Raider;
        float DelaySeconds = 0;
    };

    const std::vector<std::shared_ptr<Raider>>& AliveRaiders() const { return m_aliveRaiders; }
    const std::vector<std::shared_ptr<Raider>>& DeadRaiders() const { return m_deadRaiders; }
    int TotalRaiderCount() const { return static_cast<int>(m_aliveRaiders.size() + m_deadRaiders.size()); }

private:
    std::vector<std::shared_ptr<Raider>> m_aliveRaiders;
    std::vector<std::shared_ptr<Raider>> m_deadRaiders;
    std::vector<SpawnDelay> m_spawnQueue;
    [[maybe_unused]] float m_nextSpawnTime = -1;
    [[maybe_unused]] float m_spawnTimeElapsed = 0;
};

} // namespace vusk::game
