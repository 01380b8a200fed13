#include "game/RegisterTypes.h"

#include "game/app/RegisterTypes.h"
#include "game/audio/RegisterTypes.h"
#include "game/economy/RegisterTypes.h"
#include "game/gameserver/RegisterTypes.h"
#include "game/profile/RegisterTypes.h"

namespace vusk::game {

void RegisterTypes(engine::TypeRegistry& types) {
    RegisterAppTypes(types);
    RegisterAudioTypes(types);
    RegisterGameServerTypes(types);
    RegisterProfileTypes(types);
    RegisterEconomyTypes(types);
}

} // namespace vusk::game
