#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/collectables/CollectableTypes.h"

#include <map>
#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The frame, backdrop, text colour and rarity word of a trap card, by rarity. The first call always applies.
class TrapRarityImage final : public engine::Component {
public:
    static void Describe(engine::Type<TrapRarityImage>& type);

    void SetRarity(game::Rarity rarity);

private:
    std::map<game::Rarity, engine::Asset<engine::Sprite>> m_characterSprites;
    std::map<game::Rarity, engine::Asset<engine::Sprite>> m_backdropSprites;
    engine::Ref<engine::Image> m_frameSprite;
    engine::Ref<engine::Image> m_backdropSprite;
    std::vector<engine::Ref<Vorlan::SmartText>> m_textLabels;
    engine::Ref<Vorlan::SmartText> m_rarityText;
    engine::Color m_commonText;
    engine::Color m_rareText;
    engine::Color m_epicText;
    game::Rarity m_current = game::Rarity::MAX;
};

} // namespace vusk::game
