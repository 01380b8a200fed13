/*
 * Adds the managers and components of the user interface to the engine's type registry in one
 * call. The PopupName and ScreenName records are not in the list; each has a Describe of its own.
 */
#include "game/ui/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionAnimator.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "game/ui/popups/ExitConfirmationPopup.h"

namespace vusk::game {

void RegisterUiTypes(engine::TypeRegistry& types) {
    types.Add<SceneTransitionManager, InputManager, UserInterfaceManager>();
    types.Add<IntroPopupManager>();
    types.Add<Popup, SceneTransitionAnimator, ExitConfirmationPopup, BackButtonManager>();
}

} // namespace vusk::game
