#pragma once

#include "game/ui/Popup.h"

#include <memory>
#include <string>

namespace vusk::Vorlan {
class LocaliseText;
class StoreProduct;
class SmartText;
} // namespace vusk::Vorlan

namespace vusk::game {

class IAPChestStoreItemPopulator;
class IAPGemStoreItemPopulator;
class LimitedTimeOffer;
class ZVKButton;

/// Thanks the player for a purchase, before its goods are claimed: a gem pack shows its cell as the store has it,
/// anything else its title, the loyalty pack its chest, and the button says whether something is to be collected. A
/// restore of purchases opens it with nothing.
class ThankYouPopup final : public Popup {
public:
    static void Describe(engine::Type<ThankYouPopup>& type);

    /// `hasReward`: the purchase brings a chest or a reward to claim.
    void Initialise(const std::shared_ptr<Vorlan::StoreProduct>& product, const LimitedTimeOffer* offer,
                    bool hasReward);

    const std::shared_ptr<Vorlan::StoreProduct>& Product() const { return m_product; }

private:
    void OnPopupLoaded() override;
    void OnCreate() override;

    engine::Ref<IAPGemStoreItemPopulator> m_gemPackPopulator;
    engine::Ref<IAPChestStoreItemPopulator> m_loyaltyPackPopulator;
    engine::Ref<engine::Node> m_firstTimeOfferObject;
    engine::Ref<Vorlan::LocaliseText> m_firstTimeOfferText;
    engine::Ref<ZVKButton> m_continueButton;
    std::string m_continueStringKey = "THANK_YOU_CONTINUE";
    std::string m_collectStringKey = "THANK_YOU_COLLECT";
    std::shared_ptr<Vorlan::StoreProduct> m_product;
};

} // namespace vusk::game
