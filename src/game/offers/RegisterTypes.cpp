#include "game/offers/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/offers/fomo/views/ConfirmCollectablePurchasePopup.h"
#include "game/offers/fomo/views/FomoStorePopulator.h"

namespace vusk::game {

void RegisterOffersTypes(engine::TypeRegistry& types) {
    types.Add<AdvertisingManager, VideoCacher, FomoStoreManager, FomoStorePopulator, FomoItemPopulator,
              ConfirmCollectablePurchasePopup>();
}

} // namespace vusk::game
