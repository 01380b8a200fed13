/*
 * Adds the bar types to the content registry in one call; a new type needs its header above and a
 * place in the list.
 */
#include "game/ui/bars/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/bars/Badge.h"
#include "game/ui/bars/BadgeUI.h"
#include "game/ui/bars/BasicTopBar.h"
#include "game/ui/bars/BottomBar.h"
#include "game/ui/bars/BottomBarButton.h"
#include "game/ui/bars/TopBar.h"

namespace vusk::game {

void RegisterBarTypes(engine::TypeRegistry& types) {
    types.Add<Badge, BadgeUI, BasicTopBar, BottomBar, BottomBarButton, CountBadge, TopBar>();
}

} // namespace vusk::game
