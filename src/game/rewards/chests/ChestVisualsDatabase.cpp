/*
 * Looks up the sprites and colour of a chest kind in one list. The sprite and colour getters all
 * go through GetChestForType, which returns a reference into that list. CheckContent has to pass
 * before the first lookup, because calling back() on an empty vector is undefined.
 */
#include "game/rewards/chests/ChestVisualsDatabase.h"

#include "engine/render/Sprite.h"

#include <stdexcept>

namespace vusk::game {

void ChestVisualsDatabase::ChestSpriteDefinition::Describe(engine::Type<ChestSpriteDefinition>& type) {
    using Entry = ChestSpriteDefinition;
    type.Field("chestType", &Entry::chestType)
        .Field("closedSprite", &Entry::closedSprite)
        .Field("openSprite", &Entry::openSprite)
        .Field("smallSprite", &Entry::smallSprite)
        .Field("colour", &Entry::colour);
}

void ChestVisualsDatabase::Describe(engine::Type<ChestVisualsDatabase>& type) {
    type.Field("chestSprites", &ChestVisualsDatabase::m_chestSprites);
}

const ChestVisualsDatabase::ChestSpriteDefinition& ChestVisualsDatabase::GetChestForType(ChestType type) const {
    // With two entries of one kind the first wins; the later one is reached only as the fallback,
    // when it is last.
    const auto found = std::ranges::find(m_chestSprites, type, &ChestSpriteDefinition::chestType);
    return found != m_chestSprites.end() ? *found : m_chestSprites.back();
}

void ChestVisualsDatabase::CheckContent() const {
    if (m_chestSprites.empty()) {
        throw std::runtime_error("A chest kind without pictures looks like the last one listed, so list one at least");
    }
}

} // namespace vusk::game
