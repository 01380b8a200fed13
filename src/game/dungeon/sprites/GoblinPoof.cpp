/*
 * Triggers a puff's appearance and places its node; without an animator, playing does nothing.
 */
#include "game/dungeon/sprites/GoblinPoof.h"

#include "engine/animation/Animator.h"

namespace vusk::game {

void GoblinPoof::PlayAnimation() {
    if (auto* animator = GetComponentInChildren<engine::Animator>()) {
        animator->SetTrigger("GoblinAppear");
    }
}

void GoblinPoof::SetPosition(engine::Vec3 position) {
    GetNode().SetPosition(position);
}

} // namespace vusk::game
