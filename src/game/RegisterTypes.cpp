#include "game/RegisterTypes.h"

#include "game/app/RegisterTypes.h"
#include "game/audio/RegisterTypes.h"
#include "game/gameserver/RegisterTypes.h"

namespace vusk::game {

void RegisterTypes(engine::TypeRegistry& types) {
    RegisterAppTypes(types);
    RegisterAudioTypes(types);
    RegisterGameServerTypes(types);
}

} // namespace vusk::game
