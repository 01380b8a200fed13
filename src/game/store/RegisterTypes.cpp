#include "game/store/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/store/NotEnoughGoldPopup.h"

namespace vusk::game {

void RegisterStoreTypes(engine::TypeRegistry& types) {
    types.Add<NotEnoughGemsPopup>();
    types.Add<NotEnoughGoldPopup>();
}

} // namespace vusk::game
