/*
 * Shows or hides the shade by switching its whole node.
 */
#include "game/dungeon/floors/EnvironmentDarkenator.h"

#include "engine/scene/Node.h"

namespace vusk::game {

void EnvironmentDarkenator::SetActive(bool active) {
    GetNode().SetActive(active);
}

} // namespace vusk::game
