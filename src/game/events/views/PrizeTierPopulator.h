#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class CollectablePopulator;
class ICollectable;
class MonsterChestRarity;
class RewardDefinition;
struct TopEmployeeTier;

/// One prize tier of a tournament or of the special event: its name, its ranks and its chest, which a tap shows,
/// with what the chest promises: the monster that it names, its relic, and how many of each rarity. A tier whose
/// prize or chest cannot be found shows its name and ranks alone.
class PrizeTierPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<PrizeTierPopulator>& type);

    /// Nothing without a tier.
    void Populate(std::shared_ptr<TopEmployeeTier> tier, bool useSpecialEvent);
    void SetCurrentTier(bool value);
    bool IsCurrentTier() const;
    void ShowSpinner();
    void OnChestPressed();

private:
    /// The tier's chest; for the special event without the "_reward" of its identifier.
    std::string ChestId() const;

    engine::Ref<Vorlan::SmartText> m_tierNameText;
    engine::Ref<Vorlan::SmartText> m_tierRangeText;
    engine::Ref<engine::Image> m_tierIcon;
    bool m_useSmallPicture = false;
    engine::Ref<engine::Node> m_spinner;
    engine::Ref<engine::Node> m_populated;
    engine::Ref<engine::Node> m_currentTierMarker;
    void ShowPromises(const RewardDefinition* reward);

    engine::Ref<CollectablePopulator> m_collectableView;
    engine::Ref<engine::Image> m_relicImage;
    engine::Ref<Vorlan::SmartText> m_monsterCountText;
    engine::Ref<Vorlan::SmartText> m_relicCountText;
    engine::Ref<engine::Node> m_duplicates;
    std::vector<engine::Ref<MonsterChestRarity>> m_rarityWidgets;
    std::shared_ptr<TopEmployeeTier> m_tier;
    std::shared_ptr<ICollectable> m_collectable;
    bool m_useSpecialEvent = false;
};

} // namespace vusk::game
