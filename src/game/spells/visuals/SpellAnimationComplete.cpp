/*
 * Passes the end of an animation state on to the SpellVisual one node above the animator; without
 * a parent or such a component, nothing happens.
 */
#include "game/spells/visuals/SpellAnimationComplete.h"

#include "engine/animation/Animator.h"
#include "game/spells/visuals/SpellVisual.h"

namespace vusk::game {

void SpellAnimationComplete::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    engine::Node* parent = animator.GetNode().Parent();
    if (auto* visual = parent ? parent->GetComponent<SpellVisual>() : nullptr) {
        visual->OnSpellAnimationFinished();
    }
}

} // namespace vusk::game
