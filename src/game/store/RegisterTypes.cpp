/*
 * Enters the store's popups, item populators and purchase manager in the registry the caller
 * passes in, as one flat run of Add calls. No state is kept here, so a new store type needs its
 * header included above and its own entry in the list.
 */
#include "game/store/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/store/GemConversions.h"
#include "game/store/IAPChestStoreItemPopulator.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/store/NotEnoughGoldPopup.h"
#include "game/store/NotEnoughRaidKeysPopup.h"
#include "game/store/PurchaseManager.h"
#include "game/store/StoreItems.h"
#include "game/store/StorePopup.h"
#include "game/store/ThankYouPopup.h"

namespace vusk::game {

void RegisterStoreTypes(engine::TypeRegistry& types) {
    types.Add<NotEnoughGemsPopup>();
    types.Add<NotEnoughGoldPopup>();
    types.Add<NotEnoughRaidKeysPopup>();
    types.Add<GemConversionItemPopulator, ConvertGemsToGoldPopup, ConvertGemsToKeysPopup>();
    types.Add<PurchaseManager>();
    types.Add<ThankYouPopup>();
    types.Add<StorePopup>();
    types.Add<IAPGemStoreItemPopulator>();
    types.Add<IAPChestStoreItemPopulator>();
}

} // namespace vusk::game
