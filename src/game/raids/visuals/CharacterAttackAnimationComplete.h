#pragma once

#include "engine/animation/StateBehaviour.h"

namespace vusk::game {

/// Goes on a figure's attack states: when one is left, however early, the unit may attack again. It reaches the unit
/// through the CharacterAnimator above the animator's node.
class CharacterAttackAnimationComplete final : public engine::StateBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

} // namespace vusk::game
