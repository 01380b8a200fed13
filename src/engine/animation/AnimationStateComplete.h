#pragma once

#include "engine/animation/StateBehaviour.h"

namespace vusk::engine {

/// Tells the nearest IAnimationStateCompleteListener, once for each entry into its state, that the state has played
/// through or has been left early.
class AnimationStateComplete final : public StateBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { m_hasFired = false; }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;

private:
    void NotifyOnce(Animator& animator, const AnimatorStateInfo& state, int layer);

    bool m_hasFired = false;
};

} // namespace vusk::engine
