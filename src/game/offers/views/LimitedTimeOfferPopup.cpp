/*
 * Runs an offer popup from loading to closing. ShowRoutine loads it, stores the offer, origin and
 * look template on it, and calls Populate, which either fills the popup or refuses it.
 * SpawnVisuals links look and popup both ways: the look's buttons call into the popup, and the
 * popup sells through the look's chest item. While enabled, the popup listens for finished
 * purchases and closes on one for its own product.
 */
#include "game/offers/views/LimitedTimeOfferPopup.h"

#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/store/IAPChestStoreItemPopulator.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/analytics/AnalyticEvent.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreProduct.h"

namespace vusk::game {

using Vorlan::ZVKLog;

void LimitedTimeOfferPopup::Describe(engine::Type<LimitedTimeOfferPopup>& type) {
    type.Base<Popup>()
        .Field("chestStoreItem", &LimitedTimeOfferPopup::m_chestStoreItem)
        .Field("visualsInstanceParent", &LimitedTimeOfferPopup::m_visualsInstanceParent)
        .Action("Purchase", &LimitedTimeOfferPopup::_Purchase);
}

engine::Routine LimitedTimeOfferPopup::ShowRoutine(PopupType popupType, engine::Node* visualTemplate, Origin origin,
                                                   std::shared_ptr<const LimitedTimeOffer> offer,
                                                   std::function<void(const std::string&)> callback) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    // The popup arrives through this reference. If it is null or of another class, the routine
    // ends without calling the callback.
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(popupType, loaded);
    auto* popup = dynamic_cast<LimitedTimeOfferPopup*>(loaded.Get());
    if (!popup) {
        co_return;
    }
    // Populate reads these fields, so they have to be set before it is called.
    popup->m_offer = offer;
    popup->m_purchaseOrigin = origin;
    popup->m_visualTemplate = visualTemplate;
    popup->Populate();
    // The showing counts even when the popup refused the offer and closed.
    if (callback && offer) {
        callback(offer->ProductId());
    }
    // The routine lasts as long as the popup, so a caller that awaits it goes on only after the
    // closing.
    co_await popup->WaitForClose();
}

void LimitedTimeOfferPopup::OnCreate() {
    Popup::OnCreate();
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

void LimitedTimeOfferPopup::OnEnable() {
    // Listening starts before FixIncompletedTransactions, so a success raised during that call is
    // heard here.
    PurchaseManager::PurchaseSucceeded().Add(
        this, [this](const auto& product, const auto&, const auto&) { OnPurchaseSucceeded(product); });
    if (const auto purchases = ManagerCollection::Get<PurchaseManager>()) {
        purchases->FixIncompletedTransactions();
    }
}

void LimitedTimeOfferPopup::OnDisable() {
    // The event is static and can outlast this popup, so the handler, which captures this, must be
    // taken off.
    PurchaseManager::PurchaseSucceeded().RemoveAll(this);
}

void LimitedTimeOfferPopup::OnUpdate() {
    // An offer that ends while it is shown takes its popup with it.
    if (!m_refused && m_offer && m_offer->IsExpired()) {
        // Populate finds the offer expired and refuses it, so this call closes the popup and does
        // not refill it. Refuse sets m_refused, which keeps later updates from doing the same
        // again.
        Populate();
    }
}

void LimitedTimeOfferPopup::Refuse(std::string_view error) {
    ZVKLog::Error(std::string(error));
    m_refused = true;
    if (CanClose()) {
        Close();
    } else {
        CloseNow();
    }
}

// Each failed check refuses the popup and returns, so the tracking at the end is sent only for a
// popup that was filled completely.
void LimitedTimeOfferPopup::Populate() {
    ZVKLog::Debug("Populating " + (m_offer ? m_offer->ToString() : std::string("no offer")));
    const auto store = ManagerCollection::Get<PurchaseManager>();
    if (!store) {
        Refuse("Could not find store manager");
        return;
    }
    if (!m_offer || !m_offer->BundleData() || m_offer->IsExpired()) {
        Refuse("Offer expired or is not valid");
        return;
    }
    m_product = store->TryGetProduct(m_offer->ProductId());
    if (!m_product) {
        Refuse("Could not find product in catalogue");
        return;
    }
    if (m_visualTemplate) {
        SpawnVisuals(*m_visualTemplate);
    }
    // Tested only after SpawnVisuals, because the chest item may come from the look just spawned.
    if (!m_chestStoreItem) {
        Refuse("No store item populator defined");
        return;
    }
    if (!m_chestStoreItem->Populate(m_product, store.Get(), m_offer)) {
        Refuse("Failed to populate store item");
        return;
    }
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Monetization, Tracking::Button::AccessedScreenWithButton);
    if (m_offer->IsFirstTimeOffer()) {
        return;
    }
    // This impression and the conversion sent by _Purchase share one event name; the count type
    // tells them apart.
    if (m_purchaseOrigin != Origin::none) {
        CTAAnalyticGenerator::SendLimitedTimeOfferEvent(ToString(m_purchaseOrigin),
                                                        m_offer->GetCTAEventImpressionName(), "Buy Pressed",
                                                        CTAAnalyticGenerator::CountType::Impression);
        Tracking::SendFunnelEvent(FunnelData::FunnelType::LTEAcquire, 1, 0,
                                  m_offer->EventData() ? m_offer->EventData()->RewardID : "",
                                  m_offer->GetTrackingFunnelVersionOverride());
    }
}

void LimitedTimeOfferPopup::SpawnVisuals(engine::Node& visualTemplate) {
    if (m_visualsInstance) {
        ZVKLog::Warning("Spawning visuals for limited time offer popup again.");
        m_visualsInstance->Destroy();
    }
    engine::Node* parent = m_visualsInstanceParent ? m_visualsInstanceParent.Get() : &GetNode();
    engine::Node& made = engine::Instantiate(visualTemplate, parent);
    made.SetActive(true);
    m_visualsInstance = &made;
    if (auto* visuals = made.GetComponent<LimitedTimeOfferPopupVisuals>()) {
        visuals->SetPopup(this);
        // Replaces a chest item bound in the data, even with null if the look has none, and
        // Populate then refuses the popup.
        m_chestStoreItem = visuals->ChestStoreItemPopulator();
    }
}

void LimitedTimeOfferPopup::_Purchase() {
    if (!m_chestStoreItem || !m_offer) {
        return;
    }
    m_chestStoreItem->Purchase(m_purchaseOrigin);
    // The press is reported whatever comes of the purchase; a completed one is reported in
    // OnPurchaseSucceeded.
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Monetization, Tracking::Button::PressesButton);
    if (m_offer->IsFirstTimeOffer()) {
        Tracking::SendButtonActionEvent(FunnelData::FunnelType::FirstTimeOffer, Tracking::Button::PressesButton);
        Vorlan::AnalyticEvent("FIRST_TIME_OFFER_NUF").Send();
        return;
    }
    if (m_purchaseOrigin != Origin::none) {
        CTAAnalyticGenerator::SendLimitedTimeOfferEvent(ToString(m_purchaseOrigin),
                                                        m_offer->GetCTAEventImpressionName(), "Buy Pressed",
                                                        CTAAnalyticGenerator::CountType::Conversion);
    }
}

void LimitedTimeOfferPopup::OnPurchaseSucceeded(const std::shared_ptr<Vorlan::StoreProduct>& product) {
    // The event is shared by all products, so the identifier decides whether this popup's own
    // offer was bought.
    if (!product || !m_offer || product->Identifier != m_offer->ProductId()) {
        return;
    }
    Tracking::SendPurchaseSuccessEvent(m_offer->IsFirstTimeOffer());
    CloseNow();
}

void LimitedTimeOfferPopup::Close() {
    if (m_chestStoreItem) {
        m_chestStoreItem->OnClose();
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
    Popup::Close();
}

void LimitedTimeOfferPopupVisuals::Describe(engine::Type<LimitedTimeOfferPopupVisuals>& type) {
    type.Field("chestStoreItem", &LimitedTimeOfferPopupVisuals::m_chestStoreItem)
        .Action("Purchase", &LimitedTimeOfferPopupVisuals::_Purchase)
        .Action("Close", &LimitedTimeOfferPopupVisuals::_Close);
}

void LimitedTimeOfferPopupVisuals::_Purchase() {
    // SpawnVisuals sets m_popup; until then the look's buttons do nothing.
    if (m_popup) {
        m_popup->_Purchase();
    }
}

void LimitedTimeOfferPopupVisuals::_Close() {
    if (m_popup) {
        m_popup->Close();
    }
}

} // namespace vusk::game
