/*
 * Picks what the player sees after a purchase from the product bought: the loyalty pack's chest, a
 * gem pack's cell, or a title with a matching button label. OnCreate hides all three views and
 * Initialise then reveals at most one, so creation has to come first. With no product, as for a
 * restore, they all stay hidden.
 */
#include "game/store/ThankYouPopup.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/store/IAPChestStoreItemPopulator.h"
#include "game/store/PurchaseManager.h"
#include "game/store/StoreItems.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/store/StoreProduct.h"

namespace vusk::game {

void ThankYouPopup::Describe(engine::Type<ThankYouPopup>& type) {
    type.Base<Popup>()
        .Field("gemPackPopulator", &ThankYouPopup::m_gemPackPopulator)
        .Field("loyaltyPackPopulator", &ThankYouPopup::m_loyaltyPackPopulator)
        .Field("firstTimeOfferObject", &ThankYouPopup::m_firstTimeOfferObject)
        .Field("firstTimeOfferText", &ThankYouPopup::m_firstTimeOfferText)
        .Field("continueButton", &ThankYouPopup::m_continueButton)
        .Field("continueStringKey", &ThankYouPopup::m_continueStringKey)
        .Field("collectStringKey", &ThankYouPopup::m_collectStringKey);
}

void ThankYouPopup::OnCreate() {
    Popup::OnCreate();
    UIExtensions::SetVisible(m_gemPackPopulator.Get(), false);
    UIExtensions::SetVisible(m_loyaltyPackPopulator.Get(), false);
    UIExtensions::SetVisible(m_firstTimeOfferObject.Get(), false);
}

void ThankYouPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

void ThankYouPopup::Initialise(const std::shared_ptr<Vorlan::StoreProduct>& product, const LimitedTimeOffer* offer,
                               bool hasReward) {
    if (!product) {
        return;
    }
    m_product = product;
    // The identifier is tested before the category, so the loyalty pack takes this branch whatever
    // its Category says.
    if (product->Identifier == LimitedTimeOfferManager::LOYALTYPACK_EVENT_ID) {
        if (m_loyaltyPackPopulator) {
            // The purchase flow keeps the offer until the popup has closed; the view only borrows it.
            const std::shared_ptr<const LimitedTimeOffer> borrowed(std::shared_ptr<void>(), offer);
            // The borrowed pointer has no owner behind it, so dropping it never deletes the offer,
            // and a null offer simply gives a null pointer. Populate's result sets the visibility:
            // false keeps the view hidden.
            UIExtensions::SetVisible(m_loyaltyPackPopulator.Get(),
                                     m_loyaltyPackPopulator->Populate(product, nullptr, borrowed));
        }
        return;
    }
    if (product->Category == "GemPack") {
        if (m_gemPackPopulator) {
            UIExtensions::SetVisible(m_gemPackPopulator.Get(), m_gemPackPopulator->Populate(nullptr, product, nullptr));
        }
        return;
    }
    // The title object appears even when the product has no "key" property; its text then keeps
    // the key it already had.
    UIExtensions::SetVisible(m_firstTimeOfferObject.Get(), true);
    if (const auto key = product->Property("key"); key && m_firstTimeOfferText) {
        m_firstTimeOfferText->SetKey(*key);
    }
    if (m_continueButton) {
        // With hasReward true and the default keys, the label becomes THANK_YOU_COLLECT, otherwise
        // THANK_YOU_CONTINUE.
        m_continueButton->SetLocalisedText(hasReward ? m_collectStringKey : m_continueStringKey);
    }
}

} // namespace vusk::game
