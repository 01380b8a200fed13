/*
 * Adds the loading screen, the error popup and both kinds of darkening to the registry handed in,
 * all in one call.
 */
#include "game/ui/loading/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "game/ui/loading/LoadingScreen.h"
#include "game/ui/loading/UiServerRequestDarkenator.h"

namespace vusk::game {

void RegisterLoadingTypes(engine::TypeRegistry& types) {
    types.Add<FullScreenDarkenator, GenericErrorPopup, LoadingScreen, UiServerRequestDarkenator>();
}

} // namespace vusk::game
