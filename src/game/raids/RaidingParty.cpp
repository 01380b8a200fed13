/*
 * Builds the raiders of a raid, lets them in from a queue and ticks them until they die. Both
 * Begin methods put each new raider in the alive list and the spawn queue together, so a raider
 * still waiting is already counted, sorted and updated. Update runs the entry timer, the
 * projectiles and the raiders, and moves the dead last; SpawnNext and Spawn take a raider out of
 * the queue and restart the timer. The party must be held by a shared_ptr, because raiders receive
 * weak_from_this() and Update calls shared_from_this().
 */
#include "game/raids/RaidingParty.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/raids/CloserComparer.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/RaidDefinition.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {
namespace {

// Without a character manager the raiders count as Enemy, just as in the own dungeon.
Teams RaiderTeam() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return !characters || characters->InOwnDungeon() ? Teams::Enemy : Teams::Player;
}

} // namespace

void RaidingParty::BeginRaid(const RaidDefinition& raidDefinition, int levelOffset,
                             const CurrencyGeneratorGroup& environment) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters) {
        return;
    }
    const auto& tables = characters->Tables();
    const Teams team = RaiderTeam();
    const auto& entries = raidDefinition.RaiderDefinitions();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto definition =
            tables->characters ? tables->characters->GetDefinitionByStringId(entries[i].Id) : nullptr;
        if (!definition) {
            continue;
        }
        // The offset is added before the cap: offset 4 on level 8 with a maximum of 10 gives 10,
        // not 12. A result below 1 drops the entry.
        const int level = std::min(levelOffset + entries[i].Level, definition->MaxLevel());
        if (level < 1) {
            continue;
        }
        // The index is the entry's place in the definition, so skipped entries leave gaps in it.
        // The party goes in as a weak pointer, since a shared one would form a cycle with the list
        // that owns the raider.
        auto raider = Character::Make<Raider>(tables, definition, level, team, static_cast<int>(i), &environment,
                                              weak_from_this());
        m_aliveRaiders.push_back(raider);
        // The queue is tested before the push, so the first raider that is really made enters
        // without delay, even when earlier entries were skipped.
        m_spawnQueue.push_back({raider, m_spawnQueue.empty() ? 0.0F : entries[i].DelaySeconds});
    }
    RefreshAutoSpawnTimer();
}

void RaidingParty::BeginPvPRaid(const std::vector<std::shared_ptr<Character>>& raiders,
                                const PvPRaidSetup& environment) {
    const Teams team = RaiderTeam();
    for (std::size_t i = 0; i < raiders.size(); ++i) {
        if (!raiders[i]) {
            continue;
        }
        // The chosen characters stay as they are: each raider is a new object made from the same
        // tables, definition and level.
        auto raider =
            Character::Make<Raider>(raiders[i]->SharedTables(), raiders[i]->SharedDefinition(), raiders[i]->Level(),
                                    team, static_cast<int>(i), &environment, weak_from_this());
        m_aliveRaiders.push_back(raider);
        m_spawnQueue.push_back({raider, -1});
    }
    // A negative time switches off the automatic entry in Update. The -1 in each queue entry keeps
    // it off when a later spawn refreshes the timer.
    m_nextSpawnTime = -1;
}

std::shared_ptr<Character> RaidingParty::GetCharacterInSpawnQueue(int index) const {
    if (index < 0 || index >= SpawnQueueCount()) {
        return nullptr;
    }
    return m_spawnQueue[index].Raider;
}

void RaidingParty::RefreshAutoSpawnTimer() {
    // With an empty queue the old times stay, which does no harm because Update looks at the queue
    // before it reads them.
    if (!m_spawnQueue.empty()) {
        m_spawnTimeElapsed = 0;
        m_nextSpawnTime = m_spawnQueue.front().DelaySeconds;
    }
}

std::shared_ptr<Raider> RaidingParty::SpawnNext() {
    if (m_spawnQueue.empty()) {
        return nullptr;
    }
    auto raider = m_spawnQueue.front().Raider;
    m_spawnQueue.erase(m_spawnQueue.begin());
    raider->Spawn();
    RefreshAutoSpawnTimer();
    return raider;
}

std::shared_ptr<Raider> RaidingParty::Spawn(const Character* character) {
    if (!character) {
        return nullptr;
    }
    for (auto entry = m_spawnQueue.begin(); entry != m_spawnQueue.end(); ++entry) {
        // The match is on the shared definition, not on the object, because a queued raider is
        // never the character it was made from. Of two raiders with one definition, the earlier in
        // the queue goes in.
        if (entry->Raider->SharedDefinition() == character->SharedDefinition()) {
            // Copied before the erase, which invalidates the iterator and drops the queue's own
            // reference.
            auto raider = entry->Raider;
            m_spawnQueue.erase(entry);
            raider->Spawn();
            RefreshAutoSpawnTimer();
            return raider;
        }
    }
    return nullptr;
}

int RaidingParty::CompareFrontFirst(const Raider& a, const Raider& b) {
    // A negative result puts a first: a at 2.5 and b at 2.25 give -250. A gap of 0.0005 gives
    // -0.5, which truncates to 0.
    return static_cast<int>(std::trunc((b.RoomPosition() - a.RoomPosition()) * 1000.0F));
}

void RaidingParty::FireQueuedProjectiles(Raider& raider) {
    while (raider.HasProjectilesQueued()) {
        // The target is held weakly while the shot waits, so it may be gone by now; the projectile
        // is then spawned with a null target.
        const auto target = raider.DequeueProjectile().lock();
        m_projectiles.Spawn(std::static_pointer_cast<Character>(raider.shared_from_this()), target);
    }
}

void RaidingParty::Update(double deltaTime, bool canDie) {
    // Keep the party whole while hooks may hand it back to the pool.
    const auto self = shared_from_this();
    if (!m_spawnQueue.empty() && m_nextSpawnTime >= 0) {
        // At most one raider enters per tick, and the timer restarts from zero, so time beyond the
        // delay is not carried over: a delay of 2 reached at 2.3 loses the 0.3.
        m_spawnTimeElapsed += static_cast<float>(deltaTime);
        if (m_spawnTimeElapsed >= m_nextSpawnTime) {
            SpawnNext();
        }
    }
    // Runs before the raiders fire, so a shot fired in this tick gets its first update in the next
    // one.
    m_projectiles.Update(deltaTime);
    InsertionSort(m_aliveRaiders, [](const std::shared_ptr<Raider>& a, const std::shared_ptr<Raider>& b) {
        return CompareFrontFirst(*a, *b);
    });
    // Copied after the sort, so the raiders act front first even if a hook changes the list
    // meanwhile.
    const auto alive = m_aliveRaiders;
    for (const auto& raider : alive) {
        raider->Update(deltaTime);
        raider->UpdateTime(deltaTime);
        FireQueuedProjectiles(*raider);
    }
    const auto dead = m_deadRaiders;
    for (const auto& raider : dead) {
        raider->Update(deltaTime);
        raider->UpdateTime(deltaTime);
    }
    if (canDie) {
        // Walks backwards so that an erase shifts only entries already visited. While canDie is
        // false, raiders without health stay in the alive list.
        for (auto i = static_cast<int>(m_aliveRaiders.size()) - 1; i >= 0; --i) {
            if (m_aliveRaiders[i]->Health() < 1) {
                const auto raider = m_aliveRaiders[i];
                raider->LeaveAttackSlot();
                m_deadRaiders.push_back(raider);
                m_aliveRaiders.erase(m_aliveRaiders.begin() + i);
            }
        }
    }
}

void RaidingParty::CleanUp() {
    // Queued raiders are in the alive list too, so this reaches them. The dead gave up their
    // attack slots when Update moved them.
    for (const auto& raider : std::vector(m_aliveRaiders)) {
        raider->StopAllEffects();
        raider->LeaveAttackSlot();
    }
    for (const auto& raider : std::vector(m_deadRaiders)) {
        raider->StopAllEffects();
    }
    m_projectiles.Clear();
    m_aliveRaiders.clear();
    m_deadRaiders.clear();
    m_spawnQueue.clear();
}

} // namespace vusk::game
