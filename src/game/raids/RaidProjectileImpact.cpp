/*
 * Raises the manager's removal event with this splash when an animation state completes; it
 * neither hides nor destroys the node itself, leaving that to the listeners.
 */
#include "game/raids/RaidProjectileImpact.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/raids/RaidManager.h"

namespace vusk::game {

void RaidProjectileImpact::OnAnimationComplete(engine::Animator& /*animator*/,
                                               const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (raids && raids->OnProjectileImpactRemoved.HasListeners()) {
        raids->OnProjectileImpactRemoved.Raise(*this);
    }
}

} // namespace vusk::game
