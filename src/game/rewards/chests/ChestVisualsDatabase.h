#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/rewards/chests/ChestDefinition.h"

namespace vusk::engine {
class Sprite;
}

namespace vusk::game {

/// The pictures and the colour of each kind of chest. A kind without an entry looks like the last entry, so the list
/// must hold at least one.
class ChestVisualsDatabase final : public engine::Component {
public:
    struct ChestSpriteDefinition {
        static void Describe(engine::Type<ChestSpriteDefinition>& type);

        ChestType chestType = ChestType::None;
        engine::Asset<engine::Sprite> closedSprite;
        engine::Asset<engine::Sprite> openSprite;
        engine::Asset<engine::Sprite> smallSprite;
        engine::Color colour;
    };

    static void Describe(engine::Type<ChestVisualsDatabase>& type);

    const ChestSpriteDefinition& GetChestForType(ChestType type) const;
    const engine::Asset<engine::Sprite>& GetClosedSpriteForChestType(ChestType type) const {
        return GetChestForType(type).closedSprite;
    }
    const engine::Asset<engine::Sprite>& GetOpenSpriteForChestType(ChestType type) const {
        return GetChestForType(type).openSprite;
    }
    const engine::Asset<engine::Sprite>& GetSmallSpriteForChestType(ChestType type) const {
        return GetChestForType(type).smallSprite;
    }
    engine::Color GetColourForChestType(ChestType type) const { return GetChestForType(type).colour; }

    void CheckContent() const override;

private:
    std::vector<ChestSpriteDefinition> m_chestSprites;
};

} // namespace vusk::game
