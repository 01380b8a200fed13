/*
 * Checks how canvases adapt to the screen: the fitting of the SafeArea child, the announcements of
 * a turned or resized screen, and the choice of scale, camera and sorting layer. The fixture sets
 * the screen's size and safe area, and tests spawn canvases from short YAML and then change the
 * screen. Such a change takes effect when frames run, so Frames stands between a change and the
 * look at its result. Fitting also needs a Cameras component in the scene, which AddCameras
 * supplies.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Screen.h"
#include "game/RegisterTypes.h"
#include "game/dungeon/Cameras.h"
#include "game/ui/safearea/SafeAreaCanvasHelper.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using engine::Rect;
using engine::Vec2;

/// A phone of 1080x2340 with a notch of 90 at the top and a home bar of 90 below.
class SafeAreaTest : public test::EngineTest {
protected:
    // The child starts out stretched over the whole canvas, with anchors from 0 to 1, so any other
    // anchors come from the fitting.
    static constexpr const char* FITTED = "{Canvas: {}, SafeAreaCanvasHelper: {}, children: {SafeArea: {Rect: "
                                          "{anchor: Stretch}}}}";

    SafeAreaTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        engine::Global<engine::Screen>().SetSize(1080, 2340);
        // Given as two corners with y counted from the bottom: 90 is the top of the home bar and
        // 2250 = 2340 - 90 the lower edge of the notch.
        engine::Global<engine::Screen>().SetSafeArea({{0, 90}, {1080, 2250}});
    }

    static Rect Anchors(const engine::Node& canvas) {
        const auto& area = *canvas.Find("SafeArea")->GetComponent<engine::RectTransform>();
        return {area.AnchorMin(), area.AnchorMax()};
    }

    // The settings are pasted into the component's YAML map, as in "isDebugSafeArea: true"; left
    // empty, the component keeps its defaults.
    engine::Node& AddCameras(std::string settings = {}) {
        engine::Node& cameras = Spawn("{Cameras: {" + settings + "}}");
        m_cameras = cameras.GetComponent<Cameras>();
        return cameras;
    }

    engine::Ref<Cameras> m_cameras;
};

// Takes the edges as fractions of the screen. The tolerance of 1e-4 is about a quarter of a pixel
// on a height of 2340.
MATCHER_P4(IsAnchoredAt, left, bottom, right, top, "") {
    *result_listener << "which is " << arg.min.x << ", " << arg.min.y << ", " << arg.max.x << ", " << arg.max.y;
    return std::abs(arg.min.x - left) < 1e-4 && std::abs(arg.min.y - bottom) < 1e-4 &&
           std::abs(arg.max.x - right) < 1e-4 && std::abs(arg.max.y - top) < 1e-4;
}

TEST_F(SafeAreaTest, TheSafeAreaChildIsFittedToThePartOfTheScreenThatNothingCovers) {
    AddCameras();
    engine::Node& canvas = Spawn(FITTED);
    Frames();
    EXPECT_THAT(Anchors(canvas), IsAnchoredAt(0, 90.0 / 2340, 1, 2250.0 / 2340));

    // A change reaches every canvas, also one that does not look at the screen itself.
    engine::Node& second = Spawn(FITTED);
    // Lets the second canvas settle on the old area first, so that the next check can pass only if
    // the change reaches it.
    Frames();
    engine::Global<engine::Screen>().SetSafeArea({{0, 0}, {1080, 2200}});
    Frames();
    EXPECT_THAT(Anchors(second), IsAnchoredAt(0, 0, 1, 2200.0 / 2340));

    // With the first gone, the second looks.
    canvas.Destroy();
    Frames();
    engine::Global<engine::Screen>().SetSafeArea({{0, 100}, {1080, 2340}});
    Frames();
    EXPECT_THAT(Anchors(second), IsAnchoredAt(0, 100.0 / 2340, 1, 1));
}

TEST_F(SafeAreaTest, TheMadeUpSafeAreaLeavesRoomForANotchAndAHomeBar) {
    AddCameras("isDebugSafeArea: true");
    engine::Node& canvas = Spawn(FITTED);
    Frames();
    // The made-up area replaces the device's own 90 to 2250: it leaves 132 free at the bottom and
    // 2340 - 2238 = 102 at the top.
    EXPECT_THAT(Anchors(canvas), IsAnchoredAt(0, 132.0 / 2340, 1, 2238.0 / 2340));
    // In canvas units.
    const Vec2 canvasSize = SafeAreaCanvasHelper::CanvasSize();
    EXPECT_EQ(SafeAreaCanvasHelper::SafeAreaSize().x, canvasSize.x);
    // 2238 - 132 = 2106 of 2340 is 0.9 of the height. Comparing shares keeps the check independent
    // of the canvas's scale.
    EXPECT_NEAR(SafeAreaCanvasHelper::SafeAreaSize().y / canvasSize.y, 2106.0 / 2340, 1e-4);
}

TEST_F(SafeAreaTest, WithoutCamerasNoSafeAreaIsApplied) {
    engine::Node& canvas = Spawn(FITTED);
    Frames();
    // The fixture did set a notch, yet the anchors stay as FITTED declares them.
    EXPECT_THAT(Anchors(canvas), IsAnchoredAt(0, 0, 1, 1));
}

TEST_F(SafeAreaTest, TurningThePhoneIsAnnounced) {
    AddCameras();
    Spawn(FITTED);
    Frames();
    int turns = 0;
    // Added after the first frames, so that nothing announced while the canvas starts up is
    // counted.
    SafeAreaCanvasHelper::OnOrientationChange().Add(this, [&turns] { ++turns; });
    EXPECT_FALSE(SafeAreaCanvasHelper::IsLandscape());

    engine::Global<engine::Screen>().SetSize(2340, 1080);
    // The second frame would show a turn that is announced again although the screen no longer
    // changes.
    Frames(2);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(SafeAreaCanvasHelper::IsLandscape());
}

TEST_F(SafeAreaTest, AResizedScreenIsAnnouncedAndTheCanvasesScaleForItsShape) {
    AddCameras();
    Spawn(FITTED);
    engine::Node& canvas = Spawn("{Canvas: {}, CanvasScaler: {match: 0.5}, CanvasScaleController: {}}");
    Frames();
    int resizes = 0;
    SafeAreaCanvasHelper::OnResolutionChange().Add(this, [&resizes] { ++resizes; });
    // The spawned value was 0.5, so a 0 here proves that the controller has already run for the
    // narrow screen.
    ASSERT_EQ(canvas.GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), 0);

    engine::Global<engine::Screen>().SetSize(768, 1024);
    Frames(2);
    EXPECT_EQ(resizes, 1);
    EXPECT_FALSE(SafeAreaCanvasHelper::IsLandscape());
    // 768/1024 is 0.75, above 9/16 = 0.5625, so the scale now follows the height. The screen is
    // still upright, which is why it does not count as landscape.
    EXPECT_EQ(canvas.GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), 1) << "wider than 9:16";
}

TEST_F(SafeAreaTest, ACanvasTakesTheSharedCameraOnlyWhenItHasNone) {
    engine::Node& eyes = Spawn("{children: {First: {Camera: {}}, Second: {Camera: {}}}}");
    auto* first = eyes.Find("First")->GetComponent<engine::Camera>();
    auto* second = eyes.Find("Second")->GetComponent<engine::Camera>();
    auto& bare = *Spawn(FITTED).GetComponent<engine::Canvas>();
    auto& seeing = *Spawn(FITTED).GetComponent<engine::Canvas>();
    seeing.SetWorldCamera(second);

    SafeAreaCanvasHelper::SetAllCanvasCamera(first);
    EXPECT_EQ(bare.WorldCamera(), first);
    EXPECT_EQ(seeing.WorldCamera(), second);
}

TEST_F(SafeAreaTest, ACanvasScalesToTheWidthOfANarrowScreenAndToTheHeightOfAWideOne) {
    // The ratios are 0.46, 0.5625 and 0.75. The middle one is exactly 9:16 and still scales to the
    // width, so only a wider screen switches to the height.
    for (const auto [width, height, match] : {std::tuple{1080, 2340, 0.0f}, {720, 1280, 0.0f}, {768, 1024, 1.0f}}) {
        SCOPED_TRACE(width);
        engine::Global<engine::Screen>().SetSize(width, height);
        engine::Node& canvas = Spawn("{Canvas: {}, CanvasScaler: {match: 0.5}, CanvasScaleController: {}}");
        Frames();
        EXPECT_EQ(canvas.GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), match);
    }
}

TEST_F(SafeAreaTest, ACanvasIsSetUpForTheInterfaceCameraAndLayer) {
    engine::Node& scene = Spawn(R"(
children:
  Eye: {Camera: {}}
  Main: {Canvas: {sortingLayer: WorldUI}}
  Registry: {Cameras: {uiCamera: ../Eye, mainCanvas: ../Main}}
)");
    static_cast<void>(scene);
    // Spawned after the registry, from which it takes the camera Eye and the sorting layer of
    // Main.
    auto& canvas = *Spawn("{Canvas: {}, CanvasSetup: {}}").GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas.Mode(), engine::RenderMode::Camera);
    EXPECT_EQ(canvas.WorldCamera(), scene.Find("Eye")->GetComponent<engine::Camera>());
    EXPECT_EQ(canvas.GetSortingLayer(), engine::SortingLayer::WorldUI);

    auto& corrected = *Spawn("{Canvas: {}, CanvasOverrideCorrector: {}}").GetComponent<engine::Canvas>();
    // The corrector goes to the UI layer even though the registered main canvas is on WorldUI.
    EXPECT_EQ(corrected.GetSortingLayer(), engine::SortingLayer::UI);
}

} // namespace
} // namespace vusk::game
