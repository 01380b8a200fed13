/*
 * Hands the component types of the offers area to the registry that the caller passes in, in three
 * calls grouped by feature. Nothing is created or kept here, and the function has no state of its
 * own.
 */
#include "game/offers/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/LTOPopupControlller.h"
#include "game/offers/LimitedTimeOfferFactory.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/MonthlyCardUpsellPopup.h"
#include "game/offers/SubscriptionManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/offers/fomo/views/ConfirmCollectablePurchasePopup.h"
#include "game/offers/fomo/views/FomoStorePopulator.h"
#include "game/offers/views/LimitedTimeOfferDisplay.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/offers/views/OfferCharacterPopulator.h"
#include "game/offers/views/SubscriptionItems.h"

namespace vusk::game {

void RegisterOffersTypes(engine::TypeRegistry& types) {
    // Advertising and the fomo store: their managers, the video cacher, the populators and the
    // purchase popup.
    types.Add<AdvertisingManager, VideoCacher, FomoStoreManager, FomoStorePopulator, FomoItemPopulator,
              ConfirmCollectablePurchasePopup>();
    // Benefits that run for a paid period: subscriptions, monthly cards and the investor status,
    // with their upsell popups.
    types.Add<SubscriptionManager, MonthlyCardManager, MonthlyGemCardManager, MonthlyInvestmentManager, InvestorManager,
              MonthlyCardUpsellPopup, MonthlySubUpsellPopup, MonthlyCardPopulator, SubscriptionPopulator>();
    // Limited-time offers. The three l's in LTOPopupControlller are the type's real spelling, as
    // in its header's name.
    types.Add<LimitedTimeOfferManager, LimitedTimeOfferFactory, LTOPopupControlller, LimitedTimeOfferPopup,
              LimitedTimeOfferPopupVisuals, LimitedTimeOfferDisplay, LimitedTimeOfferDisplaySpawner,
              LimitedTimeOfferDisplayVisuals, OfferCharacterPopulator>();
}

} // namespace vusk::game
