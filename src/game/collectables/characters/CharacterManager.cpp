#include "game/collectables/characters/CharacterManager.h"

namespace vusk::game {

std::vector<std::shared_ptr<ICollectable>> CharacterManager::Collectables() const {
    return {m_defenders.begin(), m_defenders.end()};
}

std::shared_ptr<ICollectable> CharacterManager::GetCollectableById(std::string_view id) const {
    for (const auto& defender : m_defenders) {
        if (defender->Id() == id) {
            return defender;
        }
    }
    return nullptr;
}

} // namespace vusk::game
