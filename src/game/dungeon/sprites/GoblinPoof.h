#pragma once

#include "engine/math/Vec.h"
#include "game/app/PrefabPool.h"

namespace vusk::game {

/// The puff of smoke in which a room's decoration arrives. Copies come from the PoolManager and go back by themselves.
class GoblinPoof final : public engine::Component {
public:
    /// Fires "GoblinAppear" on the first animator at or below it.
    void PlayAnimation();
    void SetPosition(engine::Vec3 position);
};

/// The idle puffs.
class GoblinPoofPool final : public PrefabPool<GoblinPoof> {};

} // namespace vusk::game
