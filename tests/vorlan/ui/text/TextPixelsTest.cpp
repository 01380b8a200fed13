/*
 * Draws texts with the real graphics device into an off-screen surface and judges the effects by
 * counting pixels of a colour. The fixture provides the device, sets the screen size and spawns a
 * camera; a test then shows nodes on the shared canvas, captures the screen and counts within
 * rectangles. Expected counts are loose or relative to another capture or text, as the exact
 * pixels depend on the font and its smoothing.
 */
#include "desktop/graphics/GlDevice.h"
#include "desktop/graphics/OffScreenSurface.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"
#include "vorlan/ui/text/RegisterTypes.h"
#include "vorlan/ui/text/SmartText.h"
#include "vorlan/ui/text/SmartTextFadeFX.h"

#include <filesystem>
#include <fstream>

namespace vusk::Vorlan {
namespace {

using namespace engine;

/// The surface has to outlive the engine.
struct SurfaceHolder {
    // As the first base of the fixture it is built before the engine and destroyed after it, which
    // a member of the fixture would not be.
    desktop::OffScreenSurface m_surface;
};

/// Texts on a canvas the size of the screen, drawn by the real device onto dark blue.
class TextPixelsTest : SurfaceHolder, public test::EngineTest {
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 568;

    TextPixelsTest() {
        RegisterTextTypes(m_engine->Types());
        m_engine->Provide<IGraphicsDevice>(std::make_shared<desktop::GlDevice>(m_surface, 8));
        Global<Screen>().SetSize(WIDTH, HEIGHT);
        // The background has no red or green and only 64 of blue, so it passes neither the test
        // for light pixels nor the one for red.
        Spawn("{position: [0, 0, -20], Camera: {fieldOfView: 90, clear: '#000040', layers: [0]}}");
    }

    Node& Show(std::string yaml) {
        Node& node = Spawn(std::move(yaml), &m_canvas);
        Frames();
        return node;
    }

    // The way through PNG turns the capture into a bitmap whose pixels can be read one by one.
    static Bitmap Capture() { return Bitmap::FromPng(Global<RenderSystem>().CaptureScreen(WIDTH, HEIGHT).ToPng()); }

    /// Pixels in a part of the screen, counted from the top left, that pass a test of their red, green and blue.
    template <class Test>
    static int Count(const Bitmap& screen, Rect area, Test test) {
        int count = 0;
        // The upper bounds are left out, so areas that touch share no pixel.
        for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
            for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
                const auto pixel = screen.At(x, y);
                count += test(pixel[0], pixel[1], pixel[2]) ? 1 : 0;
            }
        }
        return count;
    }

    static bool IsLight(int red, int green, int blue) { return red > 200 && green > 200 && blue > 200; }

    // Members are set up before the constructor's body runs, so the text types are not registered
    // yet and only the engine's own can be named here. With the reference equal to the screen
    // size, one canvas unit is one pixel.
    Node& m_canvas = Spawn("{Canvas: {}, CanvasScaler: {reference: [320, 568]}}");
};

TEST_F(TextPixelsTest, AFadeRevealsTheTextFromLeftToRightAndTakesItAwayAgain) {
    // One line across the middle of the screen, 60 units high.
    Node& node = Show("{Rect: {size: [300, 60]}, SmartText: {text: MMMMMMMM, size: 40, color: White, stroke: 0}, "
                      "SmartTextFadeFX: {shader: Text/CharacterFade, fadeInLength: 1, fadeOutLength: 1}}");
    auto& fade = *node.GetComponent<SmartTextFadeFX>();
    // The middle of the screen is at 160, 284, so a text of 300 by 60 covers 10 to 310 across and
    // 254 to 314 down. The two halves leave out the 20 pixels between them, where a letter could
    // count for either side.
    const Rect left{{10, 254}, {150, 314}};
    const Rect right{{170, 254}, {310, 314}};
    const auto lit = [&](float offset) {
        // The refresh passes the offset on to the material, so the capture shows it without
        // another frame.
        fade.SetFadeOffset(offset);
        fade.Refresh();
        const Bitmap screen = Capture();
        return std::pair{Count(screen, left, IsLight), Count(screen, right, IsLight)};
    };

    const auto [hiddenLeft, hiddenRight] = lit(0);
    EXPECT_EQ(hiddenLeft + hiddenRight, 0);

    const auto [fullLeft, fullRight] = lit(fade.FullyVisibleOffset());
    EXPECT_GT(fullLeft, 1000);
    // Eight equal letters light both halves about equally, which makes these counts the measure
    // for the half-way state.
    EXPECT_NEAR(fullRight, fullLeft, fullLeft / 10);

    // Half way in, the first half of the letters is out and the rest not yet.
    const auto [halfLeft, halfRight] = lit(fade.FullyVisibleOffset() / 2);
    EXPECT_GT(halfLeft, fullLeft / 2);
    EXPECT_LT(halfRight, fullRight / 4);

    const auto [goneLeft, goneRight] = lit(1);
    EXPECT_EQ(goneLeft + goneRight, 0);
}

TEST_F(TextPixelsTest, AGlowColoursTheGroundAroundTheLettersAndLeavesThemWhite) {
    const std::string label = "Text: {text: HI, size: 60, color: White, stroke: 0}";
    Node& plain = Show("{Rect: {position: [0, 150], size: [300, 80]}, " + label + "}");
    Show("{Rect: {position: [0, -150], size: [300, 80]}, " + label + ", TextGlow: {size: 4, color: '#ff0000'}}");
    const Bitmap screen = Capture();

    // The limits let in red glow over the dark blue ground but keep out white letters, whose green
    // and blue are high.
    const auto isRed = [](int red, int green, int blue) { return red > 100 && green < 60 && blue < 90; };
    // Canvas heights count up from the middle and screen rows down from the top: 150 is row 284 -
    // 150 = 134, and 40 to each side gives 94 to 174. The plain text up here is the control for
    // the glowing one below.
    const Rect top{{10, 94}, {310, 174}};
    const Rect bottom{{10, 394}, {310, 474}};
    EXPECT_EQ(Count(screen, top, isRed), 0);
    EXPECT_GT(Count(screen, bottom, isRed), 300);
    // The glow lies behind the letters, so about as many pixels stay white as without it, give or
    // take a fifth.
    EXPECT_NEAR(Count(screen, bottom, IsLight), Count(screen, top, IsLight), Count(screen, top, IsLight) / 5);
    EXPECT_GT(Count(screen, top, IsLight), 300);
    plain.Destroy();
}

/// Not a check but a picture of all the effects together, for a person to look at: it lands in the test's temporary
/// folder.
TEST_F(TextPixelsTest, AllTheEffectsTogetherMakeAPicture) {
    Show("{Rect: {position: [0, 200], size: [280, 120]}, SmartText: {text: '<img=soft/> <c=#ffd700>500</c> <s=0.6>each,"
         " and</s> <b>more</b> <img=premium/> for the <i>brave</i>', size: 40, bestFit: true, minSize: 10, color: "
         "White},"
         " SmartTextScaleFadeFX: {shader: Text/ScaleFade, offset: 0.3}}");
    Show("{Rect: {position: [0, 40], size: [280, 80]}, Text: {text: Glowing, size: 48, color: White, stroke: 0}, "
         "TextGlow: {size: 4, color: '#00ffffcc'}}");
    // These tags cross, so the picture should show them as written.
    Show("{Rect: {position: [0, -80], size: [280, 60]}, SmartText: {text: '<b>bold <i>crossed</b></i>', size: 26, "
         "color: White}}");
    Show("{Rect: {position: [0, -180], size: [280, 60]}, SmartText: {text: 'Sliding in, one by one', size: 26, "
         "color: White}, SmartTextSlideFadeFX: {shader: Text/SlideFade, offset: 0.35, fadeInLength: 8}}");
    Show("{from: text/GlowingTitle, Rect: {position: [0, -250], size: [280, 50]}, SmartText: {text: New record!}}");
    Show("{from: text/Announcement, Rect: {position: [0, 120], size: [280, 50]}, SmartText: {text: Prestige},"
         " SmartTextScaleFadeFX: {offset: 0.25}}");
    const std::vector<std::uint8_t> png = Global<RenderSystem>().CaptureScreen(WIDTH, HEIGHT).ToPng();
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "text-effects.png";
    // Binary mode keeps the bytes as they are on platforms that translate line ends. The stream is
    // a temporary, so the file is complete and closed at the end of the statement.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_FALSE(png.empty());
}

} // namespace
} // namespace vusk::Vorlan
