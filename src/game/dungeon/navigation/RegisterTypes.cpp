/*
 * Adds the dungeon navigation components to the engine's type registry in a single call, so that a
 * caller needs only the registry and not their headers.
 */
#include "game/dungeon/navigation/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"
#include "game/dungeon/navigation/EnvironmentUI.h"
#include "game/dungeon/navigation/EnvironmentUnlockableUI.h"
#include "game/dungeon/navigation/NavigationBar.h"

namespace vusk::game {

void RegisterNavigationTypes(engine::TypeRegistry& types) {
    types.Add<NavigationBar, EnvironmentTransitionAnimator, EnvironmentUI, EnvironmentUnlockableUI>();
}

} // namespace vusk::game
