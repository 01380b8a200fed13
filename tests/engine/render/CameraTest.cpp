/*
 * Converts points between world and screen and compares them with positions worked out by hand,
 * for a perspective and an orthographic camera.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

using CameraTest = test::EngineTest;

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

TEST_F(CameraTest, InPerspectiveWhatIsTwiceAsFarLooksHalfAsLarge) {
    Global<Screen>().SetSize(500, 1000);
    // At 90 degrees the view is as high to each side as it is far: 100 at distance 100, and 50
    // wide at this aspect. The first point therefore lands in the corner.
    const Camera& camera = *Spawn("{position: [10, 20, -100], Camera: {fieldOfView: 90}}").GetComponent<Camera>();

    EXPECT_THAT(camera.WorldToScreen({60, 120, 0}), IsNear(500, 1000));
    EXPECT_THAT(camera.WorldToScreen({60, 120, 100}), IsNear(375, 750));
    EXPECT_THAT(camera.ScreenToWorld({375, 750}, 100), IsNear(60, 120));
}

TEST_F(CameraTest, TheViewportAndTheTargetDecideAspectAndPixels) {
    Global<Screen>().SetSize(400, 800);
    Camera& camera = *Spawn("Camera: {orthographic: true, orthographicSize: 100, viewport: [0, 0.25, 1, 0.75]}")
                          .GetComponent<Camera>();

    // The viewport gives edges, so it covers y 200 to 600 and is square. On the 800 by 400 target
    // it is 800 by 200, which widens the view to 400 each side.
    EXPECT_THAT(camera.WorldToScreen({100, -100, 70}), IsNear(400, 200));
    EXPECT_THAT(camera.ScreenToWorld({0, 600}, 5), IsNear(-100, 100));

    camera.SetTarget(std::make_shared<Texture>(800, 400));
    EXPECT_THAT(camera.WorldToScreen({400, 100, 70}), IsNear(800, 300));
}

} // namespace
} // namespace vusk::engine
