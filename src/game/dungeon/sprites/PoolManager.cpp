/*
 * Spawns a puff from the pool, starts its animation and books its return, all in one call.
 */
#include "game/dungeon/sprites/PoolManager.h"

#include "game/dungeon/sprites/GoblinPoof.h"

namespace vusk::game {

void PoolManager::Describe(engine::Type<PoolManager>& type) {
    type.Field("goblinPoofPool", &PoolManager::m_goblinPoofPool).Field("goblinPoof", &PoolManager::m_goblinPoof);
}

GoblinPoof* PoolManager::CreateGoblinPoof(engine::Node* parent) {
    if (!m_goblinPoofPool || !m_goblinPoof) {
        return nullptr;
    }
    GoblinPoof& poof = m_goblinPoofPool->Spawn(*m_goblinPoof, parent);
    poof.PlayAnimation();
    // The caller has the puff on loan only and must not use the pointer after POOF_SECONDS.
    m_goblinPoofPool->Despawn(&poof, POOF_SECONDS);
    return &poof;
}

} // namespace vusk::game
