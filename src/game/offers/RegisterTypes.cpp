#include "game/offers/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/offers/advertising/AdvertisingManager.h"

namespace vusk::game {

void RegisterOffersTypes(engine::TypeRegistry& types) {
    types.Add<AdvertisingManager, VideoCacher>();
}

} // namespace vusk::game
