#include "desktop/window/StartFailureDialog.h"

#include <SDL.h>

namespace vusk::desktop {

void ShowStartFailure(const std::string& message) {
    // Without a display SDL only reports that it cannot show the box, which the terminal's line already covers.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vusk cannot start", message.c_str(), nullptr);
}

} // namespace vusk::desktop
