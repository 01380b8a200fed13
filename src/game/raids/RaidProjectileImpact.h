#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// The splash where a shot lands, made from its attacker's splash template. When its clip has played out it says so
/// through the raid manager, and the raid's views take it away.
class RaidProjectileImpact final : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<RaidProjectileImpact>& /*type*/) {}

    void Initialise(int environmentIndex) { m_environmentIndex = environmentIndex; }
    /// The location in whose raid it plays.
    int EnvironmentIndex() const { return m_environmentIndex; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    int m_environmentIndex = -1;
};

} // namespace vusk::game
