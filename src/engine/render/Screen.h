#pragma once

#include "engine/Global.h"
#include "engine/math/Rect.h"

#include <optional>

namespace vusk::engine {

/// The screen as the game sees it, in pixels from the bottom left. The program sets it up through Global<Screen>()
/// before the first scene. A resized window gives it a new size between two frames, so what is fitted to the screen
/// looks at its size again rather than keeping the first one.
class Screen {
public:
    static constexpr int DESIGN_WIDTH = 640;
    static constexpr int DESIGN_HEIGHT = 1136;

    static int Width() { return Global<Screen>().m_width; }
    static int Height() { return Global<Screen>().m_height; }
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static float Dpi() { return Global<Screen>().m_dpi; }

    /// The part that no notch or system bar covers.
    static Rect SafeArea() { return Global<Screen>().m_safeArea.value_or(Rect{{}, Size()}); }

    /// Real pixels to one of ours, which changes as the window does. Glyphs are crisp when drawn at this scale.
    static float PixelScale() { return Global<Screen>().m_pixelScale; }

    void SetSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    void SetDpi(float dpi) { m_dpi = dpi; }
    void SetSafeArea(const Rect& area) { m_safeArea = area; }
    void SetPixelScale(float scale) { m_pixelScale = scale; }

private:
    int m_width = DESIGN_WIDTH;
    int m_height = DESIGN_HEIGHT;
    float m_dpi = 96;
    float m_pixelScale = 1;
    std::optional<Rect> m_safeArea;
};

} // namespace vusk::engine
