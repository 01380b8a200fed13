#pragma once

#include "engine/animation/StateBehaviour.h"

namespace vusk::game {

/// Goes on the states whose end takes a spell's look away: when such a state is left, the SpellVisual on the parent
/// of the animator's node destroys itself.
class SpellAnimationComplete final : public engine::StateBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

} // namespace vusk::game
