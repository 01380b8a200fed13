#pragma once

#include "engine/scene/Component.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/store/StoreItems.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
class StoreProduct;
} // namespace vusk::Vorlan

namespace vusk::game {

class Chest;
class LimitedTimeOffer;
class MonsterChestRarity;
class OfferCharacterPopulator;
class PurchaseManager;
class RewardContent;

/// One chest product in the store, an offer popup or the thank-you popup: its title, chest, the currencies and the
/// featured collectable it holds, the time its offer has left and its price. Its button buys the chest under the offer
/// that is shown, with the purchase option the offer names.
class IAPChestStoreItemPopulator final : public engine::Component {
public:
    using Origin = LimitedTimeOfferPopup::Origin;

    static void Describe(engine::Type<IAPChestStoreItemPopulator>& type);

    /// False, unfilled, when the product names no chest that exists.
    bool Populate(std::shared_ptr<Vorlan::StoreProduct> product, PurchaseManager* purchaseManager,
                  std::shared_ptr<const LimitedTimeOffer> offer);
    void PurchaseWithDefaultOrigin() { Purchase(m_defaultPurchaseOrigin); }
    void Purchase(Origin origin);
    void OnClose();

    const std::shared_ptr<Chest>& RewardChest() const { return m_chest; }
    const std::shared_ptr<Vorlan::StoreProduct>& Product() const { return m_product; }
    const std::shared_ptr<const LimitedTimeOffer>& Offer() const { return m_offer; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ShowCurrency(engine::Node* widget, Vorlan::SmartText* text, Vorlan::SmartText* textOnly, double amount,
                      std::string_view icon);
    void RefreshOnlineState();
    void ShowTime(double seconds);

    Origin m_defaultPurchaseOrigin = Origin::store;
    engine::Ref<OfferCharacterPopulator> m_characterPopulator;
    engine::Ref<Vorlan::LocaliseText> m_titleText;
    engine::Ref<Vorlan::LocaliseText> m_chestText;
    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<Vorlan::LocaliseText> m_additionalTimerText;
    engine::Ref<engine::Node> m_timerParent;
    StoreItemText m_costText;
    engine::Ref<engine::Node> m_premiumCurrencyBonus;
    engine::Ref<Vorlan::SmartText> m_premiumText;
    engine::Ref<Vorlan::SmartText> m_premiumTextOnlyText;
    engine::Ref<engine::Node> m_keysCurrencyBonus;
    engine::Ref<Vorlan::SmartText> m_keysTextOnlyText;
    engine::Ref<engine::Node> m_poisonCurrencyBonus;
    engine::Ref<Vorlan::SmartText> m_poisonTextOnlyText;
    engine::Ref<engine::Node> m_softCurrencyBonus;
    engine::Ref<Vorlan::SmartText> m_softText;
    engine::Ref<Vorlan::SmartText> m_softTextOnlyText;
    engine::Ref<engine::Node> m_offlineBtn;
    engine::Ref<engine::Node> m_onlineBtn;
    /// The rows beneath the item that say how many collectables of each rarity its chest brings at least.
    std::vector<engine::Ref<MonsterChestRarity>> m_chestRaritys;

    std::shared_ptr<Vorlan::StoreProduct> m_product;
    engine::Ref<PurchaseManager> m_store;
    std::shared_ptr<Chest> m_chest;
    std::string m_chestId;
    std::shared_ptr<const LimitedTimeOffer> m_offer;
    int m_prevSecondsRemaining = -1;
    std::shared_ptr<RewardContent> m_combinedContent;
};

} // namespace vusk::game
