#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Chest;
class MonsterChestRarity;
class ZVKButton;

/// A chest of the collection that gems buy: its price and name, and how many of each rarity it brings. The buy
/// button shows the chest's preview, whose purchase spends the gems, counts the chest against the daily cap and
/// opens it. While the cap is reached the larger chests are refused.
class MonsterChest final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterChest>& type);

    void OnBuyButton();
    engine::Routine PurchaseChest();

private:
    void OnCreate() override;
    static engine::Routine ShowError(std::string titleKey, std::string messageKey);

    std::string m_chestId;
    engine::Ref<ZVKButton> m_buyButton;
    engine::Ref<Vorlan::SmartText> m_nameText;
    std::shared_ptr<Chest> m_chest;
    std::vector<MonsterChestRarity*> m_chestRaritys;
};

} // namespace vusk::game
