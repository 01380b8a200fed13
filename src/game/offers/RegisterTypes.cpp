#include "game/offers/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/MonthlyCardUpsellPopup.h"
#include "game/offers/SubscriptionManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/offers/fomo/views/ConfirmCollectablePurchasePopup.h"
#include "game/offers/fomo/views/FomoStorePopulator.h"
#include "game/offers/views/SubscriptionItems.h"

namespace vusk::game {

void RegisterOffersTypes(engine::TypeRegistry& types) {
    types.Add<AdvertisingManager, VideoCacher, FomoStoreManager, FomoStorePopulator, FomoItemPopulator,
              ConfirmCollectablePurchasePopup>();
    types.Add<SubscriptionManager, MonthlyCardManager, MonthlyGemCardManager, MonthlyInvestmentManager, InvestorManager,
              MonthlyCardUpsellPopup, MonthlySubUpsellPopup, MonthlyCardPopulator, SubscriptionPopulator>();
}

} // namespace vusk::game
