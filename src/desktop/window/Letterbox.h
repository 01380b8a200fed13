#pragma once

#include "desktop/ScreenSize.h"
#include "desktop/graphics/IGlSurface.h"
#include "engine/math/Rect.h"

namespace vusk::desktop {

/// How the game's screen sits in a window of any size: as large as fits, in the middle.
struct Letterbox {
    PixelArea Picture() const {
        const ScreenSize fitted = screen.FittedInto(pixels);
        return {(pixels.width - fitted.width) / 2, (pixels.height - fitted.height) / 2, fitted.width, fitted.height};
    }

    /// Real pixels to one of the screen's.
    float Scale() const { return static_cast<float>(Picture().height) / static_cast<float>(screen.height); }

    /// From a point of the window, counted from its top left, to the game's screen. A point on a bar lies outside it.
    engine::Vec2 ToScreen(int x, int y) const {
        const float density = static_cast<float>(pixels.height) / static_cast<float>(points.height);
        const engine::Vec2 middleOfPoint{static_cast<float>(x) + 0.5f, static_cast<float>(points.height - y) - 0.5f};
        const PixelArea picture = Picture();
        return (middleOfPoint * density - engine::Vec2{static_cast<float>(picture.x), static_cast<float>(picture.y)}) /
               Scale();
    }

    bool IsOnScreen(engine::Vec2 point) const {
        return engine::Rect{{}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}.Contains(point);
    }

    ScreenSize screen;
    /// The window as the mouse measures it, and in real pixels. They differ on a dense display.
    ScreenSize points;
    ScreenSize pixels;
};

} // namespace vusk::desktop
