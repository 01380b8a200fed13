#pragma once

#include "engine/input/InputEvent.h"

#include <optional>

union SDL_Event;

namespace vusk::desktop {

struct Letterbox;

/// What an SDL event means to the game, if anything. The left mouse button is the finger.
std::optional<engine::InputEvent> TranslateInput(const SDL_Event& event, const Letterbox& letterbox);

} // namespace vusk::desktop
