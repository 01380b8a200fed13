/*
 * Draws one store slot for confirmation and passes the button press on to the store manager. The
 * popup keeps the slot's index and an optional override, and reads the purchase count, price and
 * stock from the manager at each redraw. Populate has to come first: until then the index is -1,
 * and Refresh, a purchase and the card view do nothing. Refresh runs again on focus and after a
 * successful purchase, and the result stays at Purchase from the first success on.
 */
#include "game/offers/fomo/views/ConfirmCollectablePurchasePopup.h"

#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/collectables/views/CollectablePopulator.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

FomoStoreManager* Store() {
    return ManagerCollection::Get<FomoStoreManager>().Get();
}

// Without a profile the balance reads as 0, so a price above 0 does not get the CTA button.
double RaidKeys() {
    const auto profile = Profile::Instance();
    return profile ? profile->GetWallet(Currency::RaidKeyCurrency).Value() : 0;
}

void PlayKey(SFXAudioKey key) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key);
    }
}

} // namespace

void ConfirmCollectablePurchasePopup::Describe(engine::Type<ConfirmCollectablePurchasePopup>& type) {
    using P = ConfirmCollectablePurchasePopup;
    type.Base<Popup>()
        .Field("keysText", &P::m_keysText)
        .Field("stockText", &P::m_stockText)
        .Field("purchaseButtonParent", &P::m_purchaseButtonParent)
        .Field("collectablePopulator", &P::m_collectablePopulator)
        .Action("PurchasePressed", &P::PurchasePressed)
        .Action("CardPressed", &P::CardPressed);
}

void ConfirmCollectablePurchasePopup::Populate(
    int offerIndex, std::optional<LimitedTimeOfferFactory::FomoRewardOverride> offerOverride) {
    // Both members are set before Refresh, which reads them to pick the slot and the card.
    m_offerIndex = offerIndex;
    m_offerOverride = std::move(offerOverride);
    Refresh();
}

int ConfirmCollectablePurchasePopup::GetPrice() const {
    FomoStoreManager* store = Store();
    return store && m_offerIndex >= 0 ? store->GetPriceForOffer(store->Offers()[m_offerIndex]) : 0;
}

int ConfirmCollectablePurchasePopup::GetMaxStock() const {
    FomoStoreManager* store = Store();
    return store && m_offerIndex >= 0 ? store->GetMaxStockForOffer(store->Offers()[m_offerIndex]) : 0;
}

void ConfirmCollectablePurchasePopup::Refresh() {
    FomoStoreManager* store = Store();
    if (!store || m_offerIndex < 0 || m_offerIndex >= FomoStoreManager::OFFER_COUNT) {
        return;
    }
    const FomoOffer& offer = store->Offers()[m_offerIndex];
    if (CollectablePopulator* card = m_collectablePopulator.Get()) {
        // The override changes the card alone: the price, the stock and the purchase count below
        // still come from the slot.
        card->Populate(m_offerOverride && m_offerOverride->Collectable ? m_offerOverride->Collectable
                                                                       : offer.Collectable);
    }
    const int price = GetPrice();
    const int stock = GetMaxStock();
    if (ZVKButton* button = m_purchaseButtonParent.Get()) {
        const double keys = RaidKeys();
        // Sold out is tested first, so it wins over any number of keys. With a stock of 5 and a
        // price of 10, 5 purchases give Disabled; 4 purchases give CTA with 10 keys and Normal
        // with 9.
        button->SetState(offer.PurchaseCount >= stock ? ButtonStates::Disabled
                         : keys >= price              ? ButtonStates::CTA
                                                      : ButtonStates::Normal);
        button->SetText("<img=attack_key/> " + NumberFormatter::CurrencyToString(price, 0, true, false));
    }
    if (Vorlan::SmartText* text = m_stockText.Get()) {
        // Held at 0, so a count above the stock, such as 4 of 3, reads as 0 left and not as -1.
        Vorlan::LocaliseTextExtensions::SetParams(
            *text, {NumberFormatter::ToStringStandard(std::max(0, stock - offer.PurchaseCount)),
                    NumberFormatter::ToStringStandard(stock)});
    }
    if (Vorlan::SmartText* text = m_keysText.Get()) {
        text->SetText("<img=attack_key/> " + NumberFormatter::CurrencyToString(RaidKeys(), 0, true, false));
    }
}

void ConfirmCollectablePurchasePopup::OnPopupLoaded() {
    PlayKey(SFXAudioKey::UI_Generic_PopupOpen);
}

void ConfirmCollectablePurchasePopup::OnPopupFocused() {
    // The balance or the slot may have changed while the focus was elsewhere, so everything is
    // read again.
    if (m_offerIndex >= 0) {
        Refresh();
    }
}

void ConfirmCollectablePurchasePopup::PurchasePressed() {
    FomoStoreManager* store = Store();
    if (!store || m_offerIndex < 0) {
        return;
    }
    auto& offer = const_cast<FomoOffer&>(store->Offers()[m_offerIndex]);
    // A refused purchase leaves the result and the texts as they were. After a success the redraw
    // picks up the slot's new count and price.
    if (store->PurchaseOffer(offer, m_offerOverride ? &*m_offerOverride : nullptr)) {
        m_result = Result::Purchase;
        PlayKey(SFXAudioKey::UI_Button_RoomPurchase50X);
        Refresh();
    }
}

void ConfirmCollectablePurchasePopup::CardPressed() {
    if (m_offerIndex >= 0) {
        StartRoutine(ShowCard());
    }
}

engine::Routine ConfirmCollectablePurchasePopup::ShowCard() {
    FomoStoreManager* store = Store();
    if (!store) {
        co_return;
    }
    // Chosen by the same rule as the card in Refresh, and before the wait, so nothing is read from
    // the slot once the info popup is open.
    std::shared_ptr<ICollectable> shown = m_offerOverride && m_offerOverride->Collectable
                                              ? m_offerOverride->Collectable
                                              : store->Offers()[m_offerIndex].Collectable;
    if (shown) {
        co_await CollectableInfoPopup::Show(std::move(shown), SelectMenu::FomoStore);
    }
}

} // namespace vusk::game
