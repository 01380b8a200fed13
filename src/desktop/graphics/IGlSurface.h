#pragma once

namespace vusk::desktop {

/// A rectangle of real pixels, counted from the bottom left.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelArea&) const = default;
};

/// Owns an OpenGL ES 3 context, and perhaps a window that shows it.
class IGlSurface {
public:
    virtual ~IGlSurface() = default;

    virtual bool IsWindow() const = 0;

    /// Makes GL calls reach this context. Throws std::runtime_error when there can be none.
    virtual void MakeCurrent() = 0;

    /// Where in the window the game's picture goes.
    virtual PixelArea PictureArea() const = 0;

    virtual void SwapBuffers() = 0;
};

} // namespace vusk::desktop
