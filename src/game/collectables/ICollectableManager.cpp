/*
 * Filters a manager's collectables down to those below their top level. Collectables() returns its
 * list by value, so moving pointers out of it leaves the manager's own list alone.
 */
#include "game/collectables/ICollectableManager.h"

namespace vusk::game {

std::vector<std::shared_ptr<ICollectable>> ICollectableManager::GetUnmaxedCollectables() const {
    std::vector<std::shared_ptr<ICollectable>> unmaxed;
    for (auto& collectable : Collectables()) {
        if (!collectable->IsLevelMaxed()) {
            unmaxed.push_back(std::move(collectable));
        }
    }
    return unmaxed;
}

} // namespace vusk::game
