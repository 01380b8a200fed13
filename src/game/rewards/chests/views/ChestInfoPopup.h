#pragma once

#include "game/rewards/chests/Chest.h"
#include "game/ui/Popup.h"

#include <functional>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class BasicTopBar;
class ChestImagePopulator;
class CollectablePopulator;
class ICollectable;
class MonsterChestRarity;
class ZVKButton;

VUSK_ENUM(ChestInfoDisplayType, InfoOnly = 0, PurchaseWithGems = 1, PurchaseWithKeys = 2);

/// What a chest may hold, before it is opened: its picture and name, the kinds of collectable it brings, the least of
/// each rarity, whether gold and gems come with it, and, when asked, a button that buys it for gems or raid keys.
///
/// The popup neither checks nor spends: a buy button closes it and then calls the purchase callback, which does both.
class ChestInfoPopup final : public Popup {
public:
    using PurchasedCallback = std::function<void()>;

    static void Describe(engine::Type<ChestInfoPopup>& type);

    /// Opens the popup on a routine of `runner`, which must live until the popup has closed, and returns at once.
    static void ShowPopup(engine::Component& runner, std::shared_ptr<Chest> chest, ChestInfoDisplayType displayType,
                          PurchasedCallback purchasedCallback, std::shared_ptr<ICollectable> collectable,
                          bool useSpecialEvent);

    void Populate(std::shared_ptr<Chest> chest);
    void _PurchasedPressed();

    ChestInfoDisplayType DisplayType() const { return m_displayType; }

private:
    static engine::Routine ShowRoutine(std::shared_ptr<Chest> chest, ChestInfoDisplayType displayType,
                                       PurchasedCallback purchasedCallback, std::shared_ptr<ICollectable> collectable,
                                       bool useSpecialEvent);
    static engine::Routine PurchaseAfterClosing(PurchasedCallback callback);
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<BasicTopBar> m_topBar;
    engine::Ref<ZVKButton> m_gemButton;
    engine::Ref<ZVKButton> m_keyButton;
    engine::Ref<ChestImagePopulator> m_chestImage;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<engine::Node> m_monsterIcon;
    engine::Ref<engine::Node> m_spellCardIcon;
    engine::Ref<engine::Node> m_trapIcon;
    engine::Ref<Vorlan::SmartText> m_goldAndGemsText;
    engine::Ref<CollectablePopulator> m_collectableCard;
    std::vector<engine::Ref<MonsterChestRarity>> m_rarities;
    engine::Ref<engine::Node> m_purchaseLimitMarker;
    engine::Ref<engine::Node> m_specialRelicMarker;

    PurchasedCallback m_purchasedCallback;
    std::shared_ptr<Chest> m_chest;
    std::shared_ptr<ICollectable> m_collectable;
    ChestInfoDisplayType m_displayType = ChestInfoDisplayType::InfoOnly;
};

} // namespace vusk::game
