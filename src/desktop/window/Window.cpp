/*
 * Opens the player's window with an OpenGL ES 3 context and turns SDL's event queue into window
 * state and game input. Video must be up before the window, and the window before its context; the
 * order of the members sees to that, and to the reverse at the end. Each event first updates the
 * window's own state and is then translated for the game. Failures on the way to a usable window
 * are thrown as std::runtime_error, with SDL's reason where SDL gave one.
 */
#include "desktop/window/Window.h"

#include "desktop/window/InputTranslation.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vusk::desktop {
namespace {

/// A signal that arrives just before a wait does not end it, so no wait may be endless.
constexpr int LONGEST_WAIT_MS = 1000;
constexpr float USUAL_DPI = 96;

// Must be called right after the SDL call that failed, since a later one may replace the error
// text.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// A variable that is set but empty counts as not set.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// Left to itself, SDL would fall back on a driver that shows nothing, and the game would run unseen.
void ChooseVideoDrivers() {
    // A driver chosen through the environment is left alone, even when no display is named.
    if (IsSet("SDL_VIDEODRIVER")) {
        return;
    }
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        throw std::runtime_error("There is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // SDL tries the names in order, so under Wayland X11 is still preferred, and Wayland itself is
    // used when X11 cannot be opened.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
}

ScreenSize SizeForDisplay() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {};
    }
    // A tenth is left for the title bar and some air.
    return ScreenSize{}.FittedInto({usable.w, usable.h * 9 / 10});
}

// The attributes have to be set before the window is made, because SDL picks the window's pixel
// format by them.
SDL_Window* CreateHiddenWindow(ScreenSize size) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_Window* window =
        SDL_CreateWindow("Vusk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        Fail("Cannot open a window with OpenGL ES 3");
    }
    SDL_SetWindowMinimumSize(window, ScreenSize::MIN_SIDE, ScreenSize::MIN_SIDE);
    return window;
}

} // namespace

void Window::SetIcon(const std::string& pngPath) {
    std::ifstream file(pngPath, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), {}};
    engine::Bitmap picture;
    try {
        picture = engine::Bitmap::FromPng(png);
    } catch (const std::runtime_error&) {
        return;
    }
    // The surface only borrows the pixels, so `picture` must outlive it. A row is width * 4 bytes,
    // one for each of red, green, blue and alpha.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.bytes.data(), picture.width, picture.height, 32, picture.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (surface) {
        SDL_SetWindowIcon(m_window.get(), surface.get());
    }
}

Window::Video::Video() {
    ChooseVideoDrivers();
    // SDL holds the screensaver off unless told otherwise. These hints are set before SDL_Init so
    // that the video driver starts with them.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The game runs on in a corner, so the click that brings it forward is meant for the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("Cannot open the display");
    }
    // SDL turns SIGINT and SIGTERM into a quit event. Closing the terminal should save the game as well.
    if (std::signal(SIGHUP, [](int) { std::raise(SIGTERM); }) == SIG_IGN) {
        // SIGHUP was being ignored when the game started, as under nohup, so that is put back and
        // the game outlives its terminal.
        std::signal(SIGHUP, SIG_IGN);
    }
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(std::optional<ScreenSize> size)
    : m_window(CreateHiddenWindow(size ? *size : SizeForDisplay()), SDL_DestroyWindow),
      m_context(SDL_GL_CreateContext(m_window.get()), SDL_GL_DeleteContext) {
    if (!m_context) {
        Fail("Cannot draw with OpenGL ES 3");
    }
    // Swaps wait for the display's refresh where the driver allows it; a refusal is not treated as
    // an error. The call needs a current context, which creating one has just provided.
    SDL_GL_SetSwapInterval(1);
    FollowShape();
}

// Takes the game's screen from the real pixels, not from the points the mouse is measured in.
// GetLetterbox still carries the old m_screen here, but its pixels do not depend on it.
void Window::FollowShape() {
    m_screen = GetLetterbox().pixels.Portrait();
}

void Window::Show() {
    SDL_ShowWindow(m_window.get());
}

Letterbox Window::GetLetterbox() const {
    Letterbox box{.screen = m_screen};
    SDL_GetWindowSize(m_window.get(), &box.points.width, &box.points.height);
    SDL_GL_GetDrawableSize(m_window.get(), &box.pixels.width, &box.pixels.height);
    return box;
}

float Window::Dpi() const {
    float dpi = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window.get()), &dpi, nullptr, nullptr);
    // The value stays 0 when SDL cannot tell the density.
    return dpi > 0 ? dpi : USUAL_DPI;
}

void Window::PollEvents(engine::Input& input) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        NoteWindowState(event);
        // The letterbox is built afresh for each event, after the state is noted, so a click that
        // follows a resize in the same batch is already measured against the new shape.
        if (auto translated = TranslateInput(event, GetLetterbox())) {
            input.Queue(std::move(*translated));
        }
    }
}

void Window::NoteWindowState(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        m_wasClosed = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: m_isMinimised = true; break;
        // Some window managers bring a window back without saying that it was restored.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: m_isMinimised = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: FollowShape(); break;
        default: break;
        }
    }
}

void Window::WaitForEvent() {
    // With no event to fill in, SDL leaves what arrived in the queue, where the next PollEvents
    // finds it.
    SDL_WaitEventTimeout(nullptr, LONGEST_WAIT_MS);
}

void Window::MakeCurrent() {
    if (SDL_GL_MakeCurrent(m_window.get(), m_context.get()) != 0) {
        Fail("Cannot draw into the window");
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_window.get());
}

} // namespace vusk::desktop
