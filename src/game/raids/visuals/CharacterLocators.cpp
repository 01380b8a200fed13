/*
 * Goes through the direct children once on creation, so an anchor nested deeper, or added later,
 * is not found.
 */
#include "game/raids/visuals/CharacterLocators.h"

namespace vusk::game {

void CharacterLocators::OnCreate() {
    for (engine::Node* child : GetNode().Children()) {
        if (child->Name().starts_with("Damage")) {
            m_damage = child;
        } else if (child->Name().starts_with("Project")) {
            m_projectile = child;
        }
    }
}

} // namespace vusk::game
