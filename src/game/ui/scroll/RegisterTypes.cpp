/*
 * Registers the scroll rect and its recycling content layout with a type registry in one call.
 */
#include "game/ui/scroll/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/scroll/SproingyScrollRect.h"

namespace vusk::game {

void RegisterScrollTypes(engine::TypeRegistry& types) {
    types.Add<SproingyScrollRect, ScrollRectContentLayout>();
}

} // namespace vusk::game
