/*
 * When an attack state is left, tells the CharacterAnimator on the parent of the animator's node;
 * without a parent or that component, nothing happens.
 */
#include "game/raids/visuals/CharacterAttackAnimationComplete.h"

#include "engine/animation/Animator.h"
#include "game/raids/visuals/CharacterAnimator.h"

namespace vusk::game {

void CharacterAttackAnimationComplete::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    engine::Node* parent = animator.GetNode().Parent();
    if (auto* wrapper = parent ? parent->GetComponent<CharacterAnimator>() : nullptr) {
        wrapper->OnAttackCompleted();
    }
}

} // namespace vusk::game
