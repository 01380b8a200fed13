#pragma once

#include "game/raids/ProjectileManager.h"
#include "game/raids/Raider.h"

#include <memory>
#include <vector>

namespace vusk::game {

class CurrencyGeneratorGroup;
class PvPRaidSetup;
class RaidDefinition;

/// The raiders of one raid: who is alive (including those still waiting to enter), who has died, the order and
/// delays in which they enter, and the projectiles they have fired. An audit fills it from a raid definition; an
/// attack fills it from the characters the player chose, and the player sends them in by hand.
///
/// It owns its raiders (`shared_ptr`) and its projectiles; the raid manager lends it to one raid at a time. Raiders
/// move from the alive list to the dead list while hooks run, so walkers take a copy of a list before they call into
/// raiders.
class RaidingParty : public std::enable_shared_from_this<RaidingParty> {
public:
    /// One raider in the spawn queue, with the seconds it waits after the one before; -1 for one sent by hand.
    struct SpawnDelay {
        std::shared_ptr<game::Raider> Raider;
        float DelaySeconds = 0;
    };

    void BeginRaid(const RaidDefinition& raidDefinition, int levelOffset, const CurrencyGeneratorGroup& environment);
    void BeginPvPRaid(const std::vector<std::shared_ptr<Character>>& raiders, const PvPRaidSetup& environment);

    int SpawnQueueCount() const { return static_cast<int>(m_spawnQueue.size()); }
    /// None outside the queue.
    std::shared_ptr<Character> GetCharacterInSpawnQueue(int index) const;
    /// Sends in the first raider of the queue; none when the queue is empty.
    std::shared_ptr<Raider> SpawnNext();
    /// Sends in the first queued raider made from the same row as `character`; none when there is no such raider.
    std::shared_ptr<Raider> Spawn(const Character* character);
    /// One tick: entries, projectiles, every raider, and, when `canDie`, the dead move to their list.
    void Update(double deltaTime, bool canDie);
    void CleanUp();

    const std::vector<std::shared_ptr<Raider>>& AliveRaiders() const { return m_aliveRaiders; }
    const std::vector<std::shared_ptr<Raider>>& DeadRaiders() const { return m_deadRaiders; }
    int TotalRaiderCount() const { return static_cast<int>(m_aliveRaiders.size() + m_deadRaiders.size()); }
    ProjectileManager& Projectiles() { return m_projectiles; }

    /// Front first: the raider further into its room sorts first. Closer than 0.001 counts as level, so this is no
    /// strict weak order; the party sorts with an insertion sort, which stays inside the list on such an order.
    static int CompareFrontFirst(const Raider& a, const Raider& b);

private:
    void RefreshAutoSpawnTimer();
    void FireQueuedProjectiles(Raider& raider);

    std::vector<std::shared_ptr<Raider>> m_aliveRaiders;
    std::vector<std::shared_ptr<Raider>> m_deadRaiders;
    ProjectileManager m_projectiles;
    std::vector<SpawnDelay> m_spawnQueue;
    float m_nextSpawnTime = 0;
    float m_spawnTimeElapsed = 0;
};

} // namespace vusk::game
