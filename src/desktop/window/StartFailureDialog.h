#pragma once

#include <string>

namespace vusk::desktop {

/// Says in a small window of its own why the game could not start, and waits for the player to close it: a game
/// started from a menu has nobody reading its terminal. Where there is no display it does nothing.
void ShowStartFailure(const std::string& message);

} // namespace vusk::desktop
