/*
 * Turns one SDL event into at most one input event of the game and keeps no state of its own.
 * TranslateInput sorts by event type and hands keys and buttons to their helpers; pointer
 * positions go through the letterbox, so the game sees its own screen's coordinates. An empty
 * result means that the game has no use for the event.
 */
#include "desktop/window/InputTranslation.h"

#include "desktop/window/Letterbox.h"

#include <SDL_events.h>

namespace vusk::desktop {
namespace {

using namespace engine;

std::optional<InputEvent> TranslateKey(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
    // Holding the back key must not close one popup after another.
    case SDLK_ESCAPE: return event.repeat ? std::nullopt : std::optional<InputEvent>(KeyPressed{Key::Escape});
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyPressed{Key::Enter};
    // Repeats pass for the editing keys, so that holding one goes on deleting or moving.
    case SDLK_BACKSPACE: return KeyPressed{Key::Backspace};
    case SDLK_DELETE: return KeyPressed{Key::Delete};
    case SDLK_LEFT: return KeyPressed{Key::Left};
    case SDLK_RIGHT: return KeyPressed{Key::Right};
    case SDLK_HOME: return KeyPressed{Key::Home};
    case SDLK_END: return KeyPressed{Key::End};
    case SDLK_F12: return event.repeat ? std::nullopt : std::optional<InputEvent>(KeyPressed{Key::F12});
    default: return std::nullopt;
    }
}

std::optional<InputEvent> TranslateButton(const SDL_MouseButtonEvent& event, const Letterbox& letterbox) {
    if (event.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
    }
    const Vec2 position = letterbox.ToScreen(event.x, event.y);
    // A release counts wherever it happens, even on a bar, or a press that began on the screen
    // would never end.
    if (event.state == SDL_RELEASED) {
        return PointerReleased{position};
    }
    // What lies beyond the edge of the screen cannot be seen, so a click on a bar must not reach it.
    return letterbox.IsOnScreen(position) ? std::optional<InputEvent>(PointerPressed{position}) : std::nullopt;
}

} // namespace

std::optional<InputEvent> TranslateInput(const SDL_Event& event, const Letterbox& letterbox) {
    switch (event.type) {
    case SDL_MOUSEMOTION: return PointerMoved{letterbox.ToScreen(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, letterbox);
    case SDL_MOUSEWHEEL: return WheelTurned{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_KEYDOWN: return TranslateKey(event.key);
    // Typed text comes from this event and not from the key presses, so that the keyboard layout
    // and composed letters are respected.
    case SDL_TEXTINPUT: return TextTyped{event.text.text};
    case SDL_WINDOWEVENT:
        // The release of a held button may never arrive once the window is minimised, so the
        // pointer is called off.
        return event.window.event == SDL_WINDOWEVENT_MINIMIZED ? std::optional<InputEvent>(PointerCancelled{})
                                                               : std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace vusk::desktop
