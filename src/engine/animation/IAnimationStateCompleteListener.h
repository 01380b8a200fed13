#pragma once

#include "engine/animation/StateBehaviour.h"

namespace vusk::engine {

/// A component that hears when a state with the AnimationStateComplete behaviour is over, on its node or below it.
class IAnimationStateCompleteListener {
public:
    virtual ~IAnimationStateCompleteListener() = default;

    virtual void OnAnimationComplete(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) = 0;
};

} // namespace vusk::engine
