#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ChestImagePopulator;
class MonsterChestRarity;
class PVPKeyChestDefinition;
class RaidChestManager;
class ZVKButton;

/// The key-chest cell: the tournament's next chest with its picture, name and price in keys, the wait until the
/// server lets it open, and a look of its own once every chest has been bought, or while the server is out of reach.
///
/// It follows the current row each frame by its definition alone; the chest itself is made only when the player
/// asks for it, so that following the row never empties a chest that is being opened.
class RaidChestPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<RaidChestPopulator>& type);

    void _PurchaseButtonPressed();
    void PurchaseChest();

private:
    void OnStart() override;
    void OnUpdate() override;
    void Refresh();
    static bool IsOnline();

    engine::Ref<ZVKButton> m_buyButton;
    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<ChestImagePopulator> m_chestImage;
    engine::Ref<engine::Node> m_availableContainer;
    engine::Ref<engine::Node> m_allBoughtContainer;
    engine::Ref<engine::Node> m_offlineContainer;
    std::vector<MonsterChestRarity*> m_rarities;
    engine::Ref<RaidChestManager> m_manager;
    double m_lastRemaining = -1;
    const PVPKeyChestDefinition* m_lastShown = nullptr;
};

} // namespace vusk::game
