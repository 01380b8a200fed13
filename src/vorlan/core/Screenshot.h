#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Bitmap.h"
#include "engine/routine/Routine.h"
#include "vorlan/core/Singleton.h"

#include <functional>
#include <memory>

namespace vusk::Vorlan {

/// Captures a part of the drawn screen into a picture in memory, cut to an aspect ratio around its middle when asked.
/// It waits for the end of the frame, so that the frame is whole.
class Screenshot final : public Singleton<Screenshot> {
public:
    /// The picture belongs to whoever receives it.
    using Callback = std::function<void(std::shared_ptr<engine::Bitmap>)>;

    /// The edges of the capture in screen pixels, from the bottom left.
    struct PixelArea {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
        float saveWidth = 0;
        float saveHeight = 0;
    };

    static void Describe(engine::Type<Screenshot>& type);

    /// `area` is in fractions of the screen from its bottom left; an area of no width or height is not supported.
    /// `constrainAspectRatio` is width over height, and 0 or less keeps the area as it is. Returns at once.
    static void GetScreenShot(engine::Rect area, float constrainAspectRatio, Callback callback);

    /// The pixels that a capture of `area` reads on a screen of that size, with the log lines that say so.
    static PixelArea Measure(int screenWidth, int screenHeight, engine::Rect area, float constrainAspectRatio);

    /// Draws the screen now and gives the part that `area` names, opaque. Blank without a graphics device.
    static engine::Bitmap Capture(const PixelArea& area);

private:
    engine::Routine CaptureAtFrameEnd(engine::Rect area, float constrainAspectRatio, Callback callback);
};

} // namespace vusk::Vorlan
