/*
 * Shows the store's slots in a hub section and keeps its countdown running. The section's Refresh
 * hands each item the manager, a slot index and a matching override, and the item then draws
 * itself from the manager's current offer. Refresh runs on creation and on the manager's purchase
 * and new-offer events, while OnUpdate drives Countdown each frame. When the time left changes to
 * 0, Countdown asks the manager for new offers; the reply comes back as the new-offers event,
 * which redraws the slots.
 */
#include "game/offers/fomo/views/FomoStorePopulator.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/views/CollectablePopulator.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
using UIExtensions::SetText;
using UIExtensions::SetVisible;

namespace {

/// How long the section waits between asks for new offers while they stay ended.
constexpr float RETRY_SECONDS = 3;

} // namespace

void FomoItemPopulator::Describe(engine::Type<FomoItemPopulator>& type) {
    type.Field("collectablePopulator", &FomoItemPopulator::m_collectablePopulator)
        .Field("notLoadedContainer", &FomoItemPopulator::m_notLoadedContainer)
        .Field("purchaseButtonParent", &FomoItemPopulator::m_purchaseButtonParent)
        .Action("Pressed", &FomoItemPopulator::Pressed);
}

// Called again at each refresh of the section, so an override that no longer applies is replaced
// by an empty one before the redraw.
void FomoItemPopulator::Initialise(FomoStoreManager* manager, int offerIndex,
                                   std::optional<LimitedTimeOfferFactory::FomoRewardOverride> offerOverride) {
    m_manager = manager;
    m_offerIndex = offerIndex;
    m_offerOverride = std::move(offerOverride);
    Refresh();
}

void FomoItemPopulator::Refresh() {
    FomoStoreManager* manager = m_manager.Get();
    // A missing manager and an index outside the slots, such as the initial -1, both end as a null
    // offer and are drawn like an empty slot.
    const FomoOffer* offer = manager && m_offerIndex >= 0 && m_offerIndex < FomoStoreManager::OFFER_COUNT
                                 ? &manager->Offers()[m_offerIndex]
                                 : nullptr;
    // The slot's own collectable decides this; an override alone does not fill an empty slot.
    const bool loaded = offer && offer->Collectable;
    // Visibility is switched before the early return below, so a slot that has become empty hides
    // its old card and shows the placeholder.
    SetVisible(m_collectablePopulator.Get() ? &m_collectablePopulator->GetNode() : nullptr, loaded);
    SetVisible(m_notLoadedContainer.Get(), !loaded);
    // A slot that sells nothing has no price, so its button goes with the card rather than stand there blank.
    SetVisible(m_purchaseButtonParent.Get() ? &m_purchaseButtonParent->GetNode() : nullptr, loaded);
    if (!loaded) {
        return;
    }
    if (CollectablePopulator* card = m_collectablePopulator.Get()) {
        card->Populate(m_offerOverride && m_offerOverride->Collectable ? m_offerOverride->Collectable
                                                                       : offer->Collectable);
        card->ShowBadge(false);
    }
    if (ZVKButton* button = m_purchaseButtonParent.Get()) {
        // The stock alone sets the state here; the raid keys owned are weighed in the confirmation
        // popup. With a stock of 3, 2 purchases leave the button Normal and the third disables it.
        button->SetState(offer->PurchaseCount < manager->GetMaxStockForOffer(*offer) ? ButtonStates::Normal
                                                                                     : ButtonStates::Disabled);
        button->SetText("<img=attack_key/> " +
                        NumberFormatter::CurrencyToString(manager->GetPriceForOffer(*offer), 0, true, false));
    }
}

void FomoItemPopulator::Pressed() {
    if (FomoStoreManager* manager = m_manager.Get(); manager && m_offerIndex >= 0) {
        // The override is passed by value, so a later Initialise of this item does not alter the
        // confirmation already opened.
        StartRoutine(manager->OpenPurchaseConfirmation(m_offerIndex, m_offerOverride));
    }
}

void FomoStorePopulator::Describe(engine::Type<FomoStorePopulator>& type) {
    type.Field("items", &FomoStorePopulator::m_items)
        .Field("newBadge", &FomoStorePopulator::m_newBadge)
        .Field("timerText", &FomoStorePopulator::m_timerText)
        .Field("animator", &FomoStorePopulator::m_animator)
        .Field("forceRefreshTimeout", &FomoStorePopulator::forceRefreshTimeout);
}

void FomoStorePopulator::OnCreate() {
    // Set before anything else, since the other methods reach the manager through this reference
    // and do nothing while it is null.
    m_fomoManager = ManagerCollection::Get<FomoStoreManager>();
    if (FomoStoreManager* manager = m_fomoManager.Get()) {
        manager->ItemPurchased.Add(this, &FomoStorePopulator::Refresh);
    }
    Refresh();
}

void FomoStorePopulator::OnEnable() {
    if (FomoStoreManager* manager = m_fomoManager.Get()) {
        manager->NewOffersGenerated.Add(this, &FomoStorePopulator::Refresh);
        // A player who put the failure away on an earlier showing may be asked again on this one.
        manager->AskAgainOnFailedReset();
    }
}

void FomoStorePopulator::OnDisable() {
    if (FomoStoreManager* manager = m_fomoManager.Get()) {
        // Only the new offers: the purchases go on being followed while the section is hidden.
        manager->NewOffersGenerated.RemoveAll(this);
    }
}

void FomoStorePopulator::OnDestroy() {
    if (FomoStoreManager* manager = m_fomoManager.Get()) {
        // Both events hold handlers bound to this component, so they must be gone before it is.
        // The new-offers one is removed here as well as in OnDisable.
        manager->ItemPurchased.RemoveAll(this);
        manager->NewOffersGenerated.RemoveAll(this);
    }
}

void FomoStorePopulator::OnUpdate() {
    Countdown(engine::Time::Delta());
}

void FomoStorePopulator::Refresh() {
    FomoStoreManager* manager = m_fomoManager.Get();
    if (!manager) {
        return;
    }
    if (static_cast<int>(m_items.size()) != FomoStoreManager::OFFER_COUNT) {
        Vorlan::ZVKLog::Error("The daily store has {0} offers, but its section shows {1}",
                              FomoStoreManager::OFFER_COUNT, m_items.size());
    }
    // The smaller of the two counts bounds the loop: with 2 items the third offer is not shown,
    // and with 4 items the last one is left as it is.
    for (int index = 0; index < FomoStoreManager::OFFER_COUNT && index < static_cast<int>(m_items.size()); ++index) {
        if (FomoItemPopulator* item = m_items[index].Get()) {
            item->Initialise(manager, index, FindFomoOfferOverride(manager->Offers()[index]));
        }
    }
    const bool seen = manager->HasSeenNewOffers();
    SetVisible(m_newBadge.Get(), !seen);
    // The trigger is set at each refresh while the offers are unseen, so a purchase made before
    // they are marked as seen sets it too.
    if (!seen && m_animator) {
        m_animator->SetTrigger("FomoRefresh");
    }
    // A delta of 0 brings the timer text up to date without using up any of the retry delay.
    Countdown(0);
}

std::optional<LimitedTimeOfferFactory::FomoRewardOverride>
FomoStorePopulator::FindFomoOfferOverride(const FomoOffer& offer) const {
    const FomoStoreManager* manager = m_fomoManager.Get();
    const auto overrides = manager ? manager->GetFomoRewardOverrides() : std::nullopt;
    if (!overrides || !offer.Collectable) {
        return std::nullopt;
    }
    // Overrides are matched to slots by rarity, and the first match in list order wins. One
    // without a collectable has no rarity to compare and is passed over.
    for (const auto& candidate : overrides->Overrides) {
        if (candidate.Collectable && candidate.Collectable->Rarity() == offer.Collectable->Rarity()) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Compares the time left with the last value shown. A change redraws the text and drops a pending
// retry; no change lets the retry delay run down. Going from 0.4 to 0 sends a request and sets the
// delay to 3 seconds; if the time is still 0 after that, another request goes out and the delay
// starts over.
void FomoStorePopulator::Countdown(double deltaTime) {
    FomoStoreManager* manager = m_fomoManager.Get();
    if (!manager) {
        return;
    }
    const double remaining = manager->TimeRemaining();
    // Exact comparison works for ended offers because the manager never reports less than 0, so
    // the value rests at 0 from frame to frame.
    if (remaining == m_secondsRemaining) {
        // A delay of 0 or less means that no retry is pending, so an unchanged time above 0 sends
        // nothing once the change before it has set -1.
        if (forceRefreshTimeout > 0) {
            forceRefreshTimeout -= static_cast<float>(deltaTime);
            if (forceRefreshTimeout <= 0) {
                // The manager sends no second request while one is out.
                manager->ForceResetOffers();
                forceRefreshTimeout = RETRY_SECONDS;
            }
        }
        return;
    }
    // Cancels the retry once new offers bring a time above 0; the branch below sets it again if
    // the new value is 0.
    forceRefreshTimeout = -1;
    m_secondsRemaining = remaining;
    SetText(m_timerText.Get(), TimeFormatter::TimeToString(remaining));
    if (remaining <= 0) {
        manager->ForceResetOffers();
        forceRefreshTimeout = RETRY_SECONDS;
    }
}

} // namespace vusk::game
