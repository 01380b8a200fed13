#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "game/collectables/CollectableTypes.h"

#include <vector>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ICollectable;

/// Dresses a card or a panel for a rarity: frame, backdrop, label colours, duplicate icon, the limited-edition trim
/// and the info popup's banners, back panel and stat boxes. Every part may be left out of a layout.
class CollectableFramePopulator final : public engine::Component {
public:
    VUSK_NESTED_ENUM(FrameType, Default = 0, WithoutTitle = 1, None = 2);

    /// The objects that show for one rarity's banner.
    struct RarityBannerSpriteDictionary {
        static void Describe(engine::Type<RarityBannerSpriteDictionary>& type);

        Rarity Key = Rarity::None;
        std::vector<engine::Ref<engine::Node>> Value;
    };

    static void Describe(engine::Type<CollectableFramePopulator>& type);

    /// By the collectable's rarity and edition; no collectable dresses as None, not limited.
    void Populate(const ICollectable* collectable);
    /// By the given rarity and the collectable's edition.
    void Populate(Rarity rarity, const ICollectable* collectable);
    void Populate(Rarity rarity, bool isLimitedEdition);

private:
    FrameType m_frameType = FrameType::Default;
    engine::Ref<engine::Image> m_portraitRarityImage;
    engine::Ref<engine::Image> m_backgroundRarityImage;
    std::vector<engine::Ref<Vorlan::SmartText>> m_frameTextLabels;
    engine::Ref<engine::Image> m_duplicateIcon;
    std::vector<engine::Ref<engine::Node>> m_limitedEditionItems;
    std::vector<engine::Ref<engine::Node>> m_limitedEdDisabled;
    std::vector<RarityBannerSpriteDictionary> m_infoPopupBannerSprites;
    engine::Ref<engine::Image> m_infoPopupBackPanel;
    engine::Ref<engine::Image> m_infoPopupBannerColor;
    std::vector<engine::Ref<engine::Image>> m_infoPopupStatboxes;
};

} // namespace vusk::game
