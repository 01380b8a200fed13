#include "desktop/graphics/GlDevice.h"
#include "desktop/graphics/OffScreenSurface.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/StageView.h"
#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TexturePreparer.h"
#include "engine/render/TextureQuality.h"
#include "support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace vusk::desktop {
namespace {

using namespace engine;
using Rgba = std::array<int, 4>;

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

MATCHER_P(Shows, expected, testing::PrintToString(expected)) {
    return std::ranges::equal(arg, expected, [](int a, int b) { return std::abs(a - b) <= 2; });
}

/// Draws in the overlay, through a clip that leaves the top left quarter.
class ClippedSheet final : public Drawable {
public:
    bool ShowsIn(const View& view) const override { return !view.camera; }

    void Draw(const View&, Batcher& batcher) override {
        batcher.PushClip({{0, 20}, {20, 40}}, {});
        batcher.AddQuad({{0, 0}, {40, 40}}, {}, {}, {});
        batcher.PopClip();
    }
};

/// The surface has to outlive the engine.
struct SurfaceHolder {
    OffScreenSurface m_surface;
};

/// A screen of 40 by 40 pixels that shows the world from (-20, -20) to (20, 20) on blue, with each number of texture
/// slots that a device may choose.
class Pixels : SurfaceHolder, public test::EngineTest, public testing::WithParamInterface<int> {
protected:
    Pixels() {
        m_engine->Provide<IGraphicsDevice>(std::make_shared<GlDevice>(m_surface, GetParam()));
        Global<Screen>().SetSize(40, 40);
        Spawn("{position: [0, 0, -20], Camera: {fieldOfView: 90, clear: '#00f', layers: [0]}}");
    }

    static std::shared_ptr<Texture> Filled(Rgba color) {
        Bitmap bitmap(20, 20);
        for (std::size_t i = 0; i < bitmap.bytes.size(); ++i) {
            bitmap.bytes[i] = color[i % 4];
        }
        return std::make_shared<Texture>(std::move(bitmap));
    }

    SpriteRenderer& Show(const std::shared_ptr<const Texture>& texture, std::string yaml = "SpriteRenderer: {}") {
        SpriteRenderer& renderer = *Spawn(std::move(yaml)).GetComponent<SpriteRenderer>();
        renderer.SetSprite(std::make_shared<Sprite>(texture));
        return renderer;
    }

    /// By way of a file's bytes, as a screenshot goes.
    static Bitmap Capture() { return Bitmap::FromPng(Global<RenderSystem>().CaptureScreen(40, 40).ToPng()); }
};

TEST_P(Pixels, SpritesAppearUprightInPerspectiveEachWithItsOwnTexture) {
    const auto marked = Filled(RED);
    std::ranges::copy(WHITE, marked->Edit().At(2, 1).begin());
    Show(marked, "{position: [-10, 10], SpriteRenderer: {}}");
    Show(marked, "{position: [10, 10], SpriteRenderer: {flipX: true}}");
    Show(Filled(GREEN), "{position: [10, -10, 20], SpriteRenderer: {}}");

    const Bitmap screen = Capture();
    EXPECT_THAT(screen.At(2, 1), Shows(WHITE));
    EXPECT_THAT(screen.At(37, 1), Shows(WHITE));
    EXPECT_THAT(screen.At(10, 10), Shows(RED));
    EXPECT_THAT(screen.At(29, 29), Shows(GREEN));
    EXPECT_THAT(screen.At(31, 31), Shows(BLUE));

    std::ranges::copy(GREEN, marked->Edit().At(2, 1).begin());
    EXPECT_THAT(Capture().At(2, 1), Shows(GREEN));
}

TEST_P(Pixels, MaterialsAndOverridesColourASprite) {
    Write("shaders/Amber.yaml", "{shader: Unlit/HardLightBlend, properties: {_Tint: '#ff8000'}}");
    struct Case {
        Rgba texel;
        std::string settings;
        Rgba expected;
    };
    const Case cases[] = {
        {{255, 0, 0, 128}, "", {128, 0, 127, 255}},
        {WHITE, "color: '#00ff0080'", {0, 128, 127, 255}},
        {{255, 0, 0, 128}, "material: Additive", {128, 0, 255, 255}},
        {{64, 128, 192, 255}, "material: Amber", {128, 128, 129, 255}},
    };
    for (const auto& [texel, settings, expected] : cases) {
        SpriteRenderer& renderer = Show(Filled(texel), "SpriteRenderer: {" + settings + "}");
        EXPECT_THAT(Capture().At(20, 20), Shows(expected)) << settings;
        renderer.GetNode().Destroy();
        Frames();
    }

    Show(Filled(RED), "{position: [-10, 0], SpriteRenderer: {}}").Overrides().SetFloat("_FlashAmount", 1);
    Show(Filled(RED), "{position: [10, 0], SpriteRenderer: {}}");
    EXPECT_THAT(Capture().At(10, 20), Shows(WHITE));
    EXPECT_THAT(Capture().At(30, 20), Shows(RED));
}

TEST_P(Pixels, ShaderCodeWorksInTheSpaceOfItsMeshAndABrokenOneFailsOnce) {
    Write("shaders/Shift.yaml",
          "{properties: {_by: 5, _ink: 1}, vertex: position.x += _by.x;, fragment: result *= _ink;}");
    Write("shaders/Broken.yaml", "fragment: nonsense");
    Show(Filled(WHITE), "{scale: [-2, 1], SpriteRenderer: {material: Shift}}")
        .Overrides()
        .SetColor("_ink", {0, 1, 0, 1});
    Show(Filled(WHITE), "SpriteRenderer: {material: Broken}");

    EXPECT_THAT(Capture, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Broken")));
    EXPECT_THAT(Capture().At(29, 20), Shows(GREEN));
    EXPECT_THAT(Capture().At(31, 20), Shows(BLUE));
}

TEST_P(Pixels, ViewportsAndClipsCountFromTheBottom) {
    m_engine->Types().Add<ClippedSheet>();
    Spawn("{ClippedSheet: {}, Camera: {depth: 1, clear: '#f00', viewport: [0, 0, 1, 0.25]}}");

    const Bitmap screen = Capture();
    EXPECT_THAT(screen.At(19, 19), Shows(WHITE));
    EXPECT_THAT(screen.At(20, 19), Shows(BLUE));
    EXPECT_THAT(screen.At(19, 20), Shows(BLUE));
    EXPECT_THAT(screen.At(19, 30), Shows(RED));
}

TEST_P(Pixels, ARenderTargetCanBeReadAndShownInTheSameFrame) {
    const auto target = std::make_shared<Texture>(40, 40);
    Spawn("{position: [0, 0, -20], Camera: {fieldOfView: 90, depth: 9, clear: '#0000', layers: [12]}}")
        .GetComponent<Camera>()
        ->SetTarget(target);
    Show(Filled({255, 0, 0, 128}), "{position: [-10, 10], layer: 12, SpriteRenderer: {}}");
    Show(target);

    EXPECT_THAT(Capture().At(5, 5), Shows(Rgba{128, 0, 127, 255}));
    EXPECT_THAT(Capture().At(5, 35), Shows(BLUE));
    EXPECT_THAT(Global<RenderSystem>().Read(*target).At(5, 5), Shows(Rgba{255, 0, 0, 128}));
}

// A capture drawn beside the frames shows the screen as it was when it was asked for, even when the scene has changed
// and other pictures have been drawn before it is taken; two at once keep apart.
TEST_P(Pixels, ACaptureDrawnBesideTheFramesShowsTheScreenAsItWasWhenAskedFor) {
    const auto sheet = Filled(RED);
    Show(sheet, "{position: [-10, 10], SpriteRenderer: {}}");
    ScreenCapture red = Global<RenderSystem>().StartCapture(40, 40);
    std::ranges::copy(Filled(GREEN)->Pixels().bytes, sheet->Edit().bytes.begin());
    ScreenCapture green = Global<RenderSystem>().StartCapture(20, 20);
    Frames();
    EXPECT_THAT(Capture().At(10, 10), Shows(GREEN));
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !red.IsDrawn() && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(red.IsDrawn()) << "the device finishes it by itself";

    const Bitmap before = red.Take();
    ASSERT_EQ(before.width, 40);
    EXPECT_THAT(before.At(10, 10), Shows(RED));
    EXPECT_THAT(before.At(30, 30), Shows(BLUE));
    const Bitmap after = green.Take();
    ASSERT_EQ(after.width, 20);
    EXPECT_THAT(after.At(5, 5), Shows(GREEN)) << "stretched to its own size";
    EXPECT_THAT(after.At(15, 15), Shows(BLUE));
}

// A stage in the bottom left quarter of a canvas, between a white sheet behind it and a green corner in front: its
// half-clear red square covers the bottom left of the stage, in the canvas's order and blended once.
TEST_P(Pixels, AStageDrawsItsOwnWorldInTheOrderOfItsCanvas) {
    Node& canvas = Spawn("{Canvas: {}, CanvasScaler: {reference: [40, 40]}, children: {"
                         "Sheet: {Rect: {anchor: BottomLeft, size: [20, 20]}, Image: {}},"
                         "Stage: {Rect: {anchor: BottomLeft, size: [20, 20]}, StageView: {origin: [5, 5], scale: 0.5}},"
                         "Corner: {Rect: {anchor: BottomLeft, size: [4, 4]}, Image: {color: '#0f0'}}}}");
    auto& stage = *canvas.Find("Stage")->GetComponent<StageView>();
    Show(Filled({255, 0, 0, 128}), "SpriteRenderer: {}").GetNode().SetParent(&stage.Content());
    Frames();

    const Bitmap screen = Capture();
    const Rgba pink{255, 127, 127, 255};
    EXPECT_THAT(screen.At(2, 37), Shows(GREEN));
    EXPECT_THAT(screen.At(6, 37), Shows(pink));
    EXPECT_THAT(screen.At(9, 30), Shows(pink));
    EXPECT_THAT(screen.At(10, 29), Shows(WHITE));
    EXPECT_THAT(screen.At(19, 20), Shows(WHITE));
    EXPECT_THAT(screen.At(20, 20), Shows(BLUE));
    EXPECT_THAT(screen.At(5, 5), Shows(BLUE));

    // Hidden with its canvas, it stops drawing; shown again, it draws as before.
    stage.GetNode().SetActive(false);
    EXPECT_THAT(Capture().At(6, 37), Shows(WHITE));
    stage.GetNode().SetActive(true);
    Frames();
    EXPECT_THAT(Capture().At(6, 37), Shows(pink));
}

// The picture has as many pixels as the rectangle covers on the screen, and follows it when either changes; a tap
// finds the point of the stage's world under it.
TEST_P(Pixels, AStagesPictureFollowsItsRectangleAndTheScreen) {
    Node& canvas = Spawn("{Canvas: {}, CanvasScaler: {reference: [40, 40]}, children: {"
                         "Stage: {Rect: {anchor: BottomLeft, size: [20, 10]}, StageView: {origin: [5, 5]}}}}");
    auto& stage = *canvas.Find("Stage")->GetComponent<StageView>();
    const Node& content = stage.Content();
    Frames();
    ASSERT_TRUE(stage.Picture());
    EXPECT_EQ(stage.Picture()->Size(), Vec2(20, 10));

    RectTransform::Of(stage.GetNode()).SetSizeDelta({30, 12});
    Frames();
    EXPECT_EQ(stage.Picture()->Size(), Vec2(30, 12));
    // The canvas takes a new screen after the components' late update, so the picture follows a frame later.
    Global<Screen>().SetSize(80, 80);
    Frames(2);
    EXPECT_EQ(stage.Picture()->Size(), Vec2(60, 24));

    const std::optional<Vec3> tapped = stage.ScreenToWorld({4, 4});
    ASSERT_TRUE(tapped);
    EXPECT_NEAR(tapped->x - content.Position().x, -3, 0.01);
    EXPECT_NEAR(tapped->y - content.Position().y, -3, 0.01);
    EXPECT_FALSE(stage.ScreenToWorld({70, 4}));
}

/// Columns of opaque red and of faint green, which the finest level keeps apart and the next one mixes.
Bitmap Stripes() {
    Bitmap bitmap(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            std::ranges::copy(x % 2 == 0 ? RED : Rgba{0, 255, 0, 64}, bitmap.At(x, y).begin());
        }
    }
    return bitmap;
}

TEST_P(Pixels, ALevelThatTheScreenCannotShowIsLeftOutUntilTheWindowGrows) {
    const auto stripes = [] { return std::make_shared<Texture>(40, 40, &Stripes); };
    TextureQuality::SetDroppedMipLevels(0);
    Show(stripes(), "{position: [-10, 0], scale: [0.5, 0.5], SpriteRenderer: {}}");
    Capture();
    TextureQuality::SetDroppedMipLevels(1);
    ASSERT_EQ(TextureQuality::LevelsToDrop(), 1);
    SpriteRenderer& shrunk = Show(stripes(), "{position: [10, 0], scale: [0.5, 0.5], SpriteRenderer: {}}");

    // The level drawn from the whole page and the same level sent alone show the same.
    const Bitmap halved = Capture();
    EXPECT_THAT(halved.At(25, 20), Shows(Rgba{128, 32, 96, 255}));
    for (const auto [x, y] : {std::pair{1, 11}, {9, 20}, {18, 28}}) {
        EXPECT_THAT(halved.At(x + 20, y), Shows(halved.At(x, y))) << x << ", " << y;
    }

    Global<Screen>().SetPixelScale(64);
    ASSERT_EQ(TextureQuality::LevelsToDrop(), 0);
    shrunk.GetNode().SetLocalScale({1, 1});
    const Bitmap whole = Capture();
    EXPECT_THAT(whole.At(20, 20), Shows(RED));
    EXPECT_THAT(whole.At(21, 20), Shows(Rgba{0, 64, 191, 255}));
}

TEST_P(Pixels, LevelsMadeAheadOnAWorkerDrawAsThoseMadeForTheDrawing) {
    if (!Global<TexturePreparer>().CanPrepare()) {
        GTEST_SKIP() << "the machine has no core beside the test's";
    }
    // Made from the finest level, of which the drawing comes to need only the next. The drawing could not make them
    // itself.
    TextureQuality::SetDroppedMipLevels(0);
    const auto prepared = std::make_shared<Texture>(40, 40, []() -> Bitmap { throw std::logic_error("not prepared"); });
    std::atomic<bool> begun = false;
    Global<TexturePreparer>().Prepare(*prepared, [&begun](int first) {
        begun = true;
        return MipLevels::Make(Stripes(), first);
    });
    while (!begun) {
        std::this_thread::yield();
    }
    TextureQuality::SetDroppedMipLevels(1);
    ASSERT_EQ(TextureQuality::LevelsToDrop(), 1);
    Show(prepared, "{position: [-10, 0], scale: [0.5, 0.5], SpriteRenderer: {}}");
    Show(std::make_shared<Texture>(40, 40, &Stripes), "{position: [10, 0], scale: [0.5, 0.5], SpriteRenderer: {}}");

    const Bitmap screen = Capture();
    EXPECT_THAT(screen.At(5, 20), Shows(Rgba{128, 32, 96, 255}));
    for (const auto [x, y] : {std::pair{1, 11}, {5, 20}, {18, 28}}) {
        EXPECT_EQ(std::vector(screen.At(x, y).begin(), screen.At(x, y).end()),
                  std::vector(screen.At(x + 20, y).begin(), screen.At(x + 20, y).end()))
            << x << ", " << y;
    }
}

TEST_P(Pixels, EveryShaderOfTheGameCompiles) {
    const std::vector<std::string> documents = Content::Documents("shaders");
    ASSERT_FALSE(documents.empty());
    for (const std::string& document : documents) {
        Show(Filled(WHITE)).SetMaterial(LoadAsset<Material>(document.substr(document.find('/') + 1)));
    }
    EXPECT_NO_THROW(Capture());
}

INSTANTIATE_TEST_SUITE_P(Slots, Pixels, testing::Values(1, DrawList::MAX_TEXTURES));

} // namespace
} // namespace vusk::desktop
