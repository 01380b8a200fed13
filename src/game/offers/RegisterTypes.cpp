#include "game/offers/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/offers/fomo/FomoStoreManager.h"

namespace vusk::game {

void RegisterOffersTypes(engine::TypeRegistry& types) {
    types.Add<AdvertisingManager, VideoCacher, FomoStoreManager>();
}

} // namespace vusk::game
