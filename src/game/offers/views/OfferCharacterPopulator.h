#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
} // namespace vusk::Vorlan

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class ICollectable;
class LimitedTimeOffer;
struct CharacterReward;

/// Presents an offer's featured collectable inside its store item: its portrait, rarity, name, duplicates and badges,
/// under the offer's and the bundle's headers.
class OfferCharacterPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<OfferCharacterPopulator>& type);

    void Populate(const CharacterReward& characterReward, const LimitedTimeOffer* offer);
    void ShowCollectable(std::shared_ptr<ICollectable> collectable);
    void OnClose() {}

    const std::shared_ptr<ICollectable>& Collectable() const { return m_collectable; }

private:
    engine::Ref<engine::Image> m_characterImage;
    engine::Ref<Vorlan::LocaliseText> m_offerHeader;
    engine::Ref<Vorlan::LocaliseText> m_bundleHeader;
    engine::Ref<engine::Image> m_rarityImage;
    engine::Ref<Vorlan::SmartText> m_duplicateText;
    engine::Ref<Vorlan::SmartText> m_characterNameText;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<engine::Node> m_limitedEditionBadge;
    engine::Ref<Vorlan::LocaliseText> m_limitedEditionBadgeText;
    std::shared_ptr<ICollectable> m_collectable;
};

} // namespace vusk::game
