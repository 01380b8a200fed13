/*
 * Takes a picture of part of the screen in three steps: wait for the end of the frame, turn the
 * fractional area into pixel edges, then draw the screen and crop it. GetScreenShot only starts
 * the routine; the callback gets the picture later, from inside that routine. Measure works from
 * the bottom left and Capture flips to the bitmap's top-left rows.
 */
#include "vorlan/core/Screenshot.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace vusk::Vorlan {

void Screenshot::Describe(engine::Type<Screenshot>& type) {
    type.Base<engine::Component>();
}

void Screenshot::GetScreenShot(engine::Rect area, float constrainAspectRatio, Callback callback) {
    Screenshot& self = *Instance();
    self.StartRoutine(self.CaptureAtFrameEnd(area, constrainAspectRatio, std::move(callback)));
}

Screenshot::PixelArea Screenshot::Measure(int screenWidth, int screenHeight, engine::Rect area,
                                          float constrainAspectRatio) {
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    PixelArea pixels{.left = area.min.x * width,
                     .bottom = area.min.y * height,
                     .right = area.max.x * width,
                     .top = area.max.y * height};
    pixels.saveWidth = pixels.right - pixels.left;
    pixels.saveHeight = pixels.top - pixels.bottom;
    if (constrainAspectRatio > 0) {
        const float ratio = pixels.saveWidth / pixels.saveHeight;
        if (constrainAspectRatio > ratio) {
            // Too tall: the same width, less height, cut evenly from the bottom and the top.
            const float newHeight = pixels.saveWidth / constrainAspectRatio;
            // A 400 by 800 area at ratio 1 keeps a height of 400: the bottom moves from 0 to 200
            // and the top becomes 600. The top is derived from the moved bottom, so this line
            // comes first.
            pixels.bottom += (pixels.saveHeight - newHeight) / 2;
            pixels.top = pixels.bottom + newHeight;
            engine::LogInfo(Format("Constrain ratio from {0} to {1} : height {2} to {3}", ratio, constrainAspectRatio,
                                   pixels.saveHeight, newHeight));
            // Set last, because the shift of the bottom and the log line need the old height.
            pixels.saveHeight = newHeight;
        } else if (constrainAspectRatio < ratio) {
            // Too wide: the height stays and both sides lose the same. A 1000 by 500 area at ratio
            // 1 becomes 500 wide, from 250 to 750.
            const float newWidth = pixels.saveHeight * constrainAspectRatio;
            pixels.left += (pixels.saveWidth - newWidth) / 2;
            pixels.right = pixels.left + newWidth;
            engine::LogInfo(Format("Constrain ratio from {0} to {1} : width {2} to {3}", ratio, constrainAspectRatio,
                                   pixels.saveWidth, newWidth));
            pixels.saveWidth = newWidth;
        }
    }
    engine::LogInfo(
        Format("DoScreenShot captures pixels... x: {0} to {1}, y: {2} to {3}\n -> Texture size is {4} by {5}",
               pixels.left, pixels.right, pixels.bottom, pixels.top, pixels.saveWidth, pixels.saveHeight));
    return pixels;
}

engine::Bitmap Screenshot::Capture(const PixelArea& area) {
    const engine::Vec2 screen = engine::Screen::Size();
    const int screenWidth = static_cast<int>(screen.x);
    const int screenHeight = static_cast<int>(screen.y);
    engine::Bitmap whole = engine::Global<engine::RenderSystem>().CaptureScreen(screenWidth, screenHeight);
    // Bitmaps count their rows from the top, the area from the bottom.
    const int left = static_cast<int>(area.left);
    // On a screen 500 high, a top edge at 400 gives row 100. Fractions of a pixel are cut off, not
    // rounded.
    const int top = screenHeight - static_cast<int>(area.top);
    engine::Bitmap picture = whole.Crop(left, top, static_cast<int>(area.saveWidth), static_cast<int>(area.saveHeight));
    // A pixel takes four bytes with alpha as the last, so the loop starts at 3 and steps by 4.
    for (std::size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) {
        picture.bytes[alpha] = 255;
    }
    return picture;
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait,
// when the caller has long returned.
engine::Routine Screenshot::CaptureAtFrameEnd(engine::Rect area, float constrainAspectRatio, Callback callback) {
    co_await engine::EndOfFrame();
    // The size is read after the wait, so the area is measured on the screen as it is at capture,
    // not at the request.
    const engine::Vec2 screen = engine::Screen::Size();
    const PixelArea pixels =
        Measure(static_cast<int>(screen.x), static_cast<int>(screen.y), area, constrainAspectRatio);
    auto picture = std::make_shared<engine::Bitmap>(Capture(pixels));
    if (callback) {
        callback(std::move(picture));
    }
}

} // namespace vusk::Vorlan
