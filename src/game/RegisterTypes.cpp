#include "game/RegisterTypes.h"

#include "game/app/RegisterTypes.h"

namespace vusk::game {

void RegisterTypes(engine::TypeRegistry& types) {
    RegisterAppTypes(types);
}

} // namespace vusk::game
