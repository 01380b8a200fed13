#include "game/ui/bars/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/bars/Badge.h"
#include "game/ui/bars/BadgeUI.h"

namespace vusk::game {

void RegisterBarTypes(engine::TypeRegistry& types) {
    types.Add<Badge, BadgeUI, CountBadge>();
}

} // namespace vusk::game
