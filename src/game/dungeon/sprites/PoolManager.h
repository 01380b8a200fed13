#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

class GoblinPoof;
class GoblinPoofPool;

/// Hands out the game scene's pooled effects.
class PoolManager final : public SingletonInstance<PoolManager> {
public:
    static void Describe(engine::Type<PoolManager>& type);

    static constexpr float POOF_SECONDS = 4;

    /// A puff under `parent`, already playing; it returns to the pool after four seconds whatever becomes of it.
    /// Null without a pool or a template.
    GoblinPoof* CreateGoblinPoof(engine::Node* parent);

private:
    engine::Ref<GoblinPoofPool> m_goblinPoofPool;
    engine::Ref<GoblinPoof> m_goblinPoof;
};

} // namespace vusk::game
