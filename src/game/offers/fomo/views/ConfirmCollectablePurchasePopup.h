#pragma once

#include "engine/scene/Ref.h"
#include "game/offers/LimitedTimeOfferFactory.h"
#include "game/ui/Popup.h"

#include <optional>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CollectablePopulator;
class ZVKButton;

/// Asks before a daily store slot is bought: its collectable, the price, the stock left and the raid keys owned. It
/// stays open after a purchase, so that the player can buy again at the new price.
class ConfirmCollectablePurchasePopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Result, Back = 0, Purchase = 1, MAX = 2);

    static void Describe(engine::Type<ConfirmCollectablePurchasePopup>& type);

    void Populate(int offerIndex, std::optional<LimitedTimeOfferFactory::FomoRewardOverride> offerOverride);
    void PurchasePressed();
    void CardPressed();
    int GetPrice() const;
    int GetMaxStock() const;
    Result PopupResult() const { return m_result; }

    void OnPopupLoaded() override;
    void OnPopupFocused() override;

private:
    void Refresh();
    engine::Routine ShowCard();

    engine::Ref<Vorlan::SmartText> m_keysText;
    engine::Ref<Vorlan::SmartText> m_stockText;
    engine::Ref<ZVKButton> m_purchaseButtonParent;
    engine::Ref<CollectablePopulator> m_collectablePopulator;
    int m_offerIndex = -1;
    std::optional<LimitedTimeOfferFactory::FomoRewardOverride> m_offerOverride;
    Result m_result = Result::Back;
};

} // namespace vusk::game
