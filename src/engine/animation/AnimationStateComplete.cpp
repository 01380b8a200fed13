/*
 * Reports the end of a state from whichever comes first: an update that finds it played through,
 * or its exit.
 */
#include "engine/animation/AnimationStateComplete.h"

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimationStateCompleteListener.h"

namespace vusk::engine {

void AnimationStateComplete::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
    if (state.normalisedTime >= 1) {
        NotifyOnce(animator, state, layer);
    }
}

void AnimationStateComplete::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
    NotifyOnce(animator, state, layer);
}

void AnimationStateComplete::NotifyOnce(Animator& animator, const AnimatorStateInfo& state, int layer) {
    if (m_hasFired) {
        return;
    }
    if (auto* listener = animator.GetComponentInParent<IAnimationStateCompleteListener>()) {
        // Set before the call, so that a listener that leads back here is not told twice. Without
        // a listener it stays clear, and later calls look again.
        m_hasFired = true;
        listener->OnAnimationComplete(animator, state, layer);
    }
}

} // namespace vusk::engine
