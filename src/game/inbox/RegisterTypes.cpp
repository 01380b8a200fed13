/*
 * Adds the inbox's two managers and two view classes to the type registry it is given, in one
 * call.
 */
#include "game/inbox/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/inbox/ClientMessagingManager.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/views/InboxTab.h"

namespace vusk::game {

void RegisterInboxTypes(engine::TypeRegistry& types) {
    types.Add<InboxManager, ClientMessagingManager, InboxTab, InboxItem>();
}

} // namespace vusk::game
