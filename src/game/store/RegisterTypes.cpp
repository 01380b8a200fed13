#include "game/store/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/store/NotEnoughGoldPopup.h"

namespace vusk::game {

void RegisterStoreTypes(engine::TypeRegistry& types) {
    types.Add<NotEnoughGoldPopup>();
}

} // namespace vusk::game
