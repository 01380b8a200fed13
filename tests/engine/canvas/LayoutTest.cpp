/*
 * Builds small trees from YAML, changes them through their components and compares where nodes
 * land with boxes worked out by hand. A box is given as left, bottom, right and top, on a canvas
 * that is 640 units wide and 1136 high until a test resizes the screen. Changes made straight on a
 * RectTransform are measured at once, while those that stacks, grids and fitters must answer are
 * measured after a call to Frames.
 */
#include "CanvasTest.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/text/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace vusk::test {
namespace {

using namespace engine;
using LayoutTest = CanvasTest;

TEST_F(LayoutTest, ShorthandsMayComeInAnyOrderAndSurviveCopying) {
    // The margins leave 640 - 16 - 24 = 600 units of width. The bar hangs by its top edge, so a
    // position of -40 puts that edge at 1136 - 40 = 1096 and the bottom 80 lower.
    Node& bar = Show("Rect: {margins: [16, 0, 24, 0], size: [0, 80], position: [0, -40], anchor: StretchTop}");
    EXPECT_THAT(Bounds(bar), IsBox(16, 1016, 616, 1096));

    // Unequal margins had shifted the bar 4 units left of the middle. Position zero centres the
    // same 600 units, leaving 20 on either side, and the copy must take the changed values over.
    Get<RectTransform>(bar).SetAnchoredPosition({0, 0});
    EXPECT_THAT(Bounds(Instantiate(bar, &m_canvas)), IsBox(20, 1056, 620, 1136));
}

TEST_F(LayoutTest, AChangeMadeBeforeWakingHolds) {
    Node& box = Show("{active: false, Rect: {anchor: Stretch, margins: 20}}");
    // The height replaces the vertical stretch and keeps the middle at 568, giving 518 to 618;
    // waking must not bring the margins back.
    Get<RectTransform>(box).SetSize(VERTICAL, 100);
    box.SetActive(true);
    EXPECT_THAT(Bounds(box), IsBox(20, 518, 620, 618));
}

TEST_F(LayoutTest, ANewSizeReachesDescendantsAtOnceThroughPlainAndSleepingNodes) {
    Node& box = Show(R"(
Rect: {anchor: BottomLeft, size: 100}
children:
  Plain: {children: {Corner: {Rect: {anchor: TopRight, size: 10}}}}
)");
    // Plain has no Rect of its own, so Corner is anchored to the box above it. The resize happens
    // while Plain sleeps and must still be in force when it wakes.
    box.Find("Plain")->SetActive(false);
    Get<RectTransform>(box).SetSizeDelta({200, 300});
    box.Find("Plain")->SetActive(true);
    EXPECT_THAT(Bounds(box, "Plain/Corner"), IsBox(190, 290, 200, 300));
}

TEST_F(LayoutTest, CanvasesFillTheScreenOrTheirCamerasView) {
    Global<Screen>().SetSize(1280, 2772);
    Node& world = Spawn(R"(
children:
  Eye: {position: [50, 900, -700], Camera: {}}
  Sheet: {Canvas: {mode: Camera, camera: ../Eye}, CanvasScaler: {match: 1}}
)");
    Frames();
    // The width stays 640, so the scale is 1280 / 640 = 2 and the height becomes 2772 / 2 = 1386.
    // Sheet matches the height instead and keeps 1136.
    EXPECT_EQ(Get<RectTransform>(m_canvas).Size(), (Vec2{640, 1386}));
    EXPECT_NEAR(Get<RectTransform>(world, "Sheet").Size().y, 1136, 0.01);

    world.Find("Eye")->SetLocalPosition({0, 0, -700});
    Frames();
    EXPECT_THAT(Get<RectTransform>(world, "Sheet").ScreenBounds(&Get<Camera>(world, "Eye")), IsBox(0, 0, 1280, 2772));
}

TEST_F(LayoutTest, AStackSharesSpareRoomAndShrinksTowardsMinimums) {
    Node& row = Show(R"(
Rect: {anchor: BottomLeft, size: [430, 100]}
HorizontalLayout: {padding: 10, spacing: 10, childWidth: Preferred, childHeight: Expand}
children:
  A: {LayoutElement: {min: [50, -1], preferred: [100, -1]}}
  Aside: {LayoutElement: {ignore: true}}
  B: {LayoutElement: {min: [50, -1], preferred: [200, -1], flexible: [1, -1]}}
)");
    // Padding and one gap leave 430 - 20 - 10 = 400 units. The preferred widths take 300, and the
    // spare 100 goes to B, the one with a flexible share. Aside must add neither width nor a gap.
    EXPECT_THAT(Bounds(row, "A"), IsBox(10, 10, 110, 90));
    EXPECT_THAT(Bounds(row, "B"), IsBox(120, 10, 420, 90));

    // Now 200 units remain, halfway between the minimums, 100 in total, and the preferred 300.
    // Each child gets half of its own range: A 50 + 25 = 75, B 50 + 75 = 125.
    Get<RectTransform>(row).SetSize(HORIZONTAL, 230);
    Frames();
    EXPECT_THAT(Bounds(row, "A"), IsBox(10, 10, 85, 90));
    EXPECT_THAT(Bounds(row, "B"), IsBox(95, 10, 220, 90));
}

TEST_F(LayoutTest, AGridFollowsItsChildrenComingAndGoing) {
    Node& grid = Show(R"(
Rect: {anchor: BottomLeft, size: [250, 0]}
GridLayout: {cellSize: 100, spacing: 10, alignLastRow: true}
SizeFitter: {height: Preferred}
children: {A: {Image: {}}, B: {Image: {}}, C: {Image: {}}}
)");
    // Two cells and a gap take 210 of the 250 units, so a row starts at 20 and B at 130. C is
    // alone in the last row and is centred there, from 75 to 175.
    EXPECT_THAT(Bounds(grid, "B"), IsBox(130, 110, 230, 210));
    EXPECT_THAT(Bounds(grid, "C"), IsBox(75, 0, 175, 100));

    grid.Find("A")->SetActive(false);
    Frames();
    EXPECT_THAT(Bounds(grid), IsBox(0, 0, 250, 100));

    grid.Find("B")->Destroy();
    Frames(2);
    EXPECT_THAT(Bounds(grid, "C"), IsBox(75, 0, 175, 100));
}

TEST_F(LayoutTest, AnAspectFitterFollowsItsParent) {
    Node& box = Show("{Rect: {anchor: BottomLeft, size: 100}, children: {Picture: {AspectFitter: {ratio: 2}}}}");
    // The largest box of ratio 2 inside the parent is 100 by 50, centred; in the wider parent the
    // height becomes the limit, giving 200 by 100.
    EXPECT_THAT(Bounds(box, "Picture"), IsBox(0, 25, 100, 75));
    Get<RectTransform>(box).SetSizeDelta({400, 100});
    Frames();
    EXPECT_THAT(Bounds(box, "Picture"), IsBox(100, 0, 300, 100));
}

TEST_F(LayoutTest, WrappedTextGrowsNestedStacksInOneFrameAndThenAllRests) {
    Node& panel = Show(R"(
Rect: {anchor: BottomLeft, size: [100, 0]}
VerticalLayout: &stack {padding: 5, childWidth: Expand, childHeight: Preferred}
SizeFitter: {height: Preferred}
children:
  Inner: {VerticalLayout: *stack, children: {Label: {Text: {text: one, size: 20}}}}
)");
    EXPECT_THAT(Bounds(panel), IsBox(0, 0, 100, 45));
    Get<Text>(panel, "Inner/Label").SetText("three three three");
    Frames();
    EXPECT_THAT(Bounds(panel), IsBox(0, 0, 100, 95));

    const CanvasSystem& system = Global<CanvasSystem>();
    // Moving the panel, fading the label and setting the text it already has must leave both
    // counters where they are.
    const std::pair before(system.LayoutCount(), system.MeshCount());
    Get<RectTransform>(panel).SetAnchoredPosition({30, 30});
    Get<Text>(panel, "Inner/Label").SetAlpha(0.5f);
    Get<Text>(panel, "Inner/Label").SetText("three three three");
    Frames(3);
    EXPECT_EQ(std::pair(system.LayoutCount(), system.MeshCount()), before);
}

} // namespace
} // namespace vusk::test
