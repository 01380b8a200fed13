#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

/// Slides one location out and the next in, and changes the shown location between the two halves. The arrows and
/// the swipe ask for it; it is idle, its node inactive, until they do.
///
/// A request while the first half plays is ignored. One that comes in the second half is dropped too: the controller
/// cannot take it there, so the end of the second half clears it, and the next request starts afresh.
class EnvironmentTransitionAnimator final : public SingletonInstance<EnvironmentTransitionAnimator>,
                                            public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<EnvironmentTransitionAnimator>& type);

    /// Left leads to the previous location, Right to the next; both wrap round the ring.
    enum class Direction { Left, Right };

    void TransitionLeft() { Transition(Direction::Left); }
    void TransitionRight() { Transition(Direction::Right); }
    void Transition(Direction direction);

    bool IsTransitioning() const { return m_isTransitioning; }
    /// Whether the curtain is passing, in either half: the shown location may still change under it.
    bool IsCurtainPassing() const { return GetNode().IsActiveSelf(); }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void OnCreate() override;

    engine::Ref<engine::Animator> m_animator;
    bool m_isTransitioning = false;
};

} // namespace vusk::game
