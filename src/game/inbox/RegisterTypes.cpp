#include "game/inbox/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/inbox/InboxManager.h"

namespace vusk::game {

void RegisterInboxTypes(engine::TypeRegistry& types) {
    types.Add<InboxManager>();
}

} // namespace vusk::game
