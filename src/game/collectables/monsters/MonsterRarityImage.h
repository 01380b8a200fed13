#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/CollectableTypes.h"

#include <map>
#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// A monster's rarity on a panel: its frame and backdrop, the colour of its labels and the rarity's name.
class MonsterRarityImage final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterRarityImage>& type);

    /// Does nothing for the rarity already shown; the first call always draws.
    void SetRarity(Rarity rarity);

private:
    std::map<Rarity, std::shared_ptr<const engine::Sprite>> m_characterSprites;
    std::map<Rarity, std::shared_ptr<const engine::Sprite>> m_backdropSprites;
    engine::Ref<engine::Image> m_frameSprite;
    engine::Ref<engine::Image> m_backdropSprite;
    std::vector<engine::Ref<Vorlan::SmartText>> m_textLabels;
    engine::Ref<Vorlan::SmartText> m_rarityText;
    Rarity m_current = Rarity::MAX;
};

} // namespace vusk::game
