#pragma once

#include "desktop/window/Letterbox.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace vusk::engine {
class Input;
}

namespace vusk::desktop {

/// The player's window with its GL context. Only one may exist. While it does, SIGINT, SIGTERM and SIGHUP count as
/// closing it.
class Window final : public IGlSurface {
public:
    /// Starts hidden; with no size, as tall as suits the display. Throws std::runtime_error with a message for the
    /// player when there is no display or no OpenGL ES 3.
    explicit Window(std::optional<ScreenSize> size);

    void Show();

    /// Gives the window the picture that the desktop shows for it, from a PNG file. Without one that can be read,
    /// the desktop's own stays.
    void SetIcon(const std::string& pngPath);

    /// The screen that the game is given: the whole window, or as much of it as has a shape that the game is laid
    /// out for. It follows the window when the window is resized.
    ScreenSize GameScreen() const { return m_screen; }
    Letterbox GetLetterbox() const;
    float Dpi() const;

    /// Takes what has happened since the last call, and queues the player's part of it.
    void PollEvents(engine::Input& input);

    /// Sleeps until there is something to poll, or a little while has passed.
    void WaitForEvent();

    bool IsMinimised() const { return m_isMinimised; }
    bool WasClosed() const { return m_wasClosed; }

    bool IsWindow() const override { return true; }
    void MakeCurrent() override;
    PixelArea PictureArea() const override { return GetLetterbox().Picture(); }
    void SwapBuffers() override;

    /// SDL's video, from start to shutdown. Opened on its own before the window, it tells whether there is a display
    /// at all, with the same message, before anything else of the start is begun.
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

private:
    void NoteWindowState(const SDL_Event& event);
    void FollowShape();

    Video m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<void, void (*)(void*)> m_context;
    ScreenSize m_screen;
    bool m_isMinimised = false;
    bool m_wasClosed = false;
};

} // namespace vusk::desktop
