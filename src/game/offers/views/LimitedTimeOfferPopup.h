#pragma once

#include "base/Enum.h"
#include "engine/routine/Routine.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupType.h"

#include <functional>
#include <memory>
#include <string>

namespace vusk::Vorlan {
class StoreProduct;
}

namespace vusk::game {

class IAPChestStoreItemPopulator;
class LimitedTimeOffer;
class PurchaseManager;
class Chest;
class RewardDefinition;

/// One offer's popup: it spawns the look that the offer names, sells the offer through the chest item inside it,
/// reports what the player saw and did, and closes itself once its product is bought or the offer ends.
class LimitedTimeOfferPopup final : public Popup {
public:
    /// What brought the popup up, reported by name.
    VUSK_NESTED_ENUM(Origin, none = 0, store = 1, NUFpopup = 2, popup = 3, icon = 4);

    static void Describe(engine::Type<LimitedTimeOfferPopup>& type);

    /// Opens the popup for the offer in the given look; `callback` hears the product once it was filled.
    static engine::Routine ShowRoutine(PopupType popupType, engine::Node* visualTemplate, Origin origin,
                                       std::shared_ptr<const LimitedTimeOffer> offer,
                                       std::function<void(const std::string&)> callback);

    const std::shared_ptr<const LimitedTimeOffer>& Offer() const { return m_offer; }
    Origin PurchaseOrigin() const { return m_purchaseOrigin; }

    void Populate();
    void SpawnVisuals(engine::Node& visualTemplate);
    void _Purchase();
    void Close() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPurchaseSucceeded(const std::shared_ptr<Vorlan::StoreProduct>& product);
    void Refuse(std::string_view error);

    engine::Ref<IAPChestStoreItemPopulator> m_chestStoreItem;
    engine::Ref<engine::Node> m_visualsInstanceParent;
    std::shared_ptr<const LimitedTimeOffer> m_offer;
    std::shared_ptr<Vorlan::StoreProduct> m_product;
    Origin m_purchaseOrigin = Origin::none;
    engine::Node* m_visualTemplate = nullptr;
    engine::Ref<engine::Node> m_visualsInstance;
    bool m_refused = false;
};

/// The root of an offer popup's look: its chest item, and the buttons that buy and close.
class LimitedTimeOfferPopupVisuals final : public engine::Component {
public:
    static void Describe(engine::Type<LimitedTimeOfferPopupVisuals>& type);

    IAPChestStoreItemPopulator* ChestStoreItemPopulator() const { return m_chestStoreItem.Get(); }
    LimitedTimeOfferPopup* Popup() const { return m_popup.Get(); }
    void SetPopup(LimitedTimeOfferPopup* popup) { m_popup = popup; }
    void _Purchase();
    void _Close();

private:
    engine::Ref<IAPChestStoreItemPopulator> m_chestStoreItem;
    engine::Ref<LimitedTimeOfferPopup> m_popup;
};

} // namespace vusk::game
