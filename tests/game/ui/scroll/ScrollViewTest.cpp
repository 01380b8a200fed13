/*
 * Drives a scroll view with simulated touches, wheel turns and direct calls, then checks how far
 * its content has moved and how fast it still runs. Each test builds a panel from a content height
 * and optional settings, acts on it and lets frames pass before it reads the result. The window is
 * 600 high and 400 wide, so content of 2000 has 1400 to scroll. Positions grow from 0 at the top,
 * while the normalised position runs the other way, from 1 at the top to 0 at the bottom.
 */
#include "ScrollTest.h"
#include "engine/canvas/widgets/Scrollbar.h"

namespace vusk::game {
namespace {

using engine::Vec2;

/// The visible stretch of an over-drag by `distance` in a window of 600, with a rubber band of strength 1.
float Stretch(float distance) {
    // The fraction nears 1 as the distance grows, so the result stays below 600. For 300: 300 *
    // 0.55 / 600 = 0.275, and (1 - 1 / 1.275) * 600 is about 129.4.
    return (1 - 1 / (distance * 0.55f / 600 + 1)) * 600;
}

using ScrollViewTest = ScrollTest;

TEST_F(ScrollViewTest, TheContentFollowsTheFingerByTheSensitivityAndOnlyUpright) {
    for (const auto [sensitivity, expected] : {std::pair{"1", 300.0f}, {"0.5", 150.0f}}) {
        SCOPED_TRACE(sensitivity);
        ShowPanel(2000, std::string("dragSensitivity: ") + sensitivity);
        // The 40 sideways must leave x at exactly 0. At a sensitivity of 0.5 the 300 upright
        // become 150.
        Hold({40, 300});
        EXPECT_TRUE(m_scroll->Dragging());
        EXPECT_NEAR(Scrolled(), expected, 0.01);
        EXPECT_EQ(m_scroll->Content()->AnchoredPosition().x, 0);
        LetGo();
        EXPECT_FALSE(m_scroll->Dragging());
    }
}

TEST_F(ScrollViewTest, PulledPastAnEdgeItGivesLikeARubberBandAndSpringsBack) {
    // The setting scales the stretch: 0 holds the content at its edge, 1 lets it go about 129.4
    // past it, and 2 twice that.
    for (const auto [sproinginess, expected] : {std::pair{"0", 0.0f}, {"1", Stretch(300)}, {"2", 2 * Stretch(300)}}) {
        SCOPED_TRACE(sproinginess);
        ShowPanel(2000, std::string("sproinginess: ") + sproinginess);
        Hold(-UP * 300);
        EXPECT_NEAR(Scrolled(), -expected, 0.01);
        LetGo();
        RunFor(1);
        EXPECT_NEAR(Scrolled(), 0, 0.01);
        EXPECT_EQ(m_scroll->Velocity(), Vec2{});
    }

    // However far the finger goes, the stretch stays below one window.
    ShowPanel(2000, "dragSensitivity: 40");
    // 400 times a sensitivity of 40 is an over-drag of 16000, which stretches to about 561.7.
    Hold(-UP * 400);
    EXPECT_NEAR(Scrolled(), -Stretch(16000), 0.1);
    EXPECT_GT(Scrolled(), -600);
}

TEST_F(ScrollViewTest, AFlickCoastsWithASpeedThatDecaysAndAnotherTouchStopsIt) {
    ShowPanel(20000);
    Hold(UP * 300, 5);
    LetGo();
    const float released = m_scroll->Velocity().y;
    EXPECT_GT(released, 1000);

    RunFor(1);
    // One second leaves about 13.5 per cent of the release speed, so 1000 would drop to 135. The
    // ratio is compared because the release speed itself is only known to exceed 1000.
    EXPECT_NEAR(m_scroll->Velocity().y / released, 0.135, 0.002);
    const float coasted = Scrolled();
    EXPECT_GT(coasted, 600);

    // The touch alone must clear the speed. The exact comparison after five frames would fail if
    // any of the coast were left.
    Press(CENTRE);
    EXPECT_EQ(m_scroll->Velocity(), Vec2{});
    Frames(5);
    EXPECT_EQ(Scrolled(), coasted);
    Release(CENTRE);

    // Left alone, a coast ends once it is slower than a unit a second.
    ShowPanel(20000);
    Hold(UP * 300, 5);
    LetGo();
    // At 0.135 a second a speed of 1000 falls below 1 after about 3.5 seconds, so 8 seconds leave
    // ample room.
    RunFor(8);
    EXPECT_EQ(m_scroll->Velocity(), Vec2{});
}

TEST_F(ScrollViewTest, AClampedContentNeverLeavesItsEdges) {
    ShowPanel(2000, "movementType: Clamped");
    Hold(-UP * 300);
    EXPECT_EQ(Scrolled(), 0);
    LetGo();

    // A coast stops at the far edge, while its speed runs down.
    Hold(UP * 1200, 3);
    LetGo();
    Frames(10);
    EXPECT_NEAR(Scrolled(), 1400, 0.01);
    EXPECT_GT(m_scroll->Velocity().y, 0);
    RunFor(8);
    EXPECT_NEAR(Scrolled(), 1400, 0.01);
    EXPECT_EQ(m_scroll->Velocity(), Vec2{});
}

TEST_F(ScrollViewTest, TheWheelScrollsAlongTheAxisThatMayMove) {
    ShowPanel(2000, "scrollSensitivity: 50");
    // A turn of -8 at 50 a step moves the content 400 down.
    Wheel({0, -8});
    EXPECT_NEAR(Scrolled(), 400, 0.01);
    // A sideways turn that is larger than the upright one scrolls a vertical view.
    Wheel({-3, 1});
    EXPECT_NEAR(Scrolled(), 250, 0.01);

    ShowPanel(2000, "scrollSensitivity: 50, movementType: Clamped");
    Wheel({0, 2});
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollViewTest, WithoutScrollingTheFingerAndWheelDoNothingButACoastGoesOn) {
    ShowPanel(20000, "scrollSensitivity: 50");
    Hold(UP * 300, 5);
    LetGo();
    // Scrolling is switched off only after the release, so the view already has a speed that it
    // must keep.
    m_scroll->SetCanScroll(false);
    const float before = Scrolled();
    Frames(3);
    EXPECT_GT(Scrolled(), before);

    // The touch still ends the coast, so the position read here has to hold through the drag and
    // the wheel turn, which would otherwise scroll by 2 * 50 = 100.
    Press(CENTRE);
    const float stopped = Scrolled();
    Send(engine::PointerMoved{CENTRE + UP * 20});
    Send(engine::PointerMoved{CENTRE + UP * 200});
    Release(CENTRE + UP * 200);
    Wheel({0, -2});
    Frames(3);
    EXPECT_EQ(Scrolled(), stopped);
}

TEST_F(ScrollViewTest, CodeSetsTheNormalisedPositionAndListenersHearOfItInTheNextFrame) {
    ShowPanel(2000);
    std::vector<Vec2> heard;
    m_scroll->OnValueChanged.Add(this, [&heard](Vec2 position) { heard.push_back(position); });
    EXPECT_EQ(m_scroll->NormalizedPosition(), (Vec2{0, 1}));

    // The content moves at once to (1 - 0.5) * 1400 = 700, but listeners are told only when a
    // frame runs.
    m_scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Scrolled(), 700, 0.01);
    EXPECT_TRUE(heard.empty());
    Frames();
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_NEAR(heard[0].y, 0.5, 1e-4);

    // A move of a hundredth or less is not made, and a still view tells nobody.
    m_scroll->SetVelocity({0, 5});
    m_scroll->SetVerticalNormalizedPosition(0.5f + 0.005f / 1400);
    EXPECT_EQ(m_scroll->Velocity(), (Vec2{0, 5}));
    m_scroll->StopMovement();
    Frames(3);
    EXPECT_EQ(heard.size(), 1U);

    // Beyond 0..1 the content lies past its edge, and springs back.
    m_scroll->SetVerticalNormalizedPosition(-0.1f);
    EXPECT_NEAR(Scrolled(), 1540, 0.01);
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 1400, 0.01);
}

TEST_F(ScrollViewTest, AContentShorterThanTheWindowStaysAtTheTop) {
    ShowPanel(300);
    EXPECT_FALSE(m_scroll->VScrollingNeeded());
    // With nothing to scroll the position reads 0, although a longer content reads 1 at its top.
    EXPECT_EQ(m_scroll->VerticalNormalizedPosition(), 0);
    Hold(UP * 200);
    EXPECT_GT(Scrolled(), 0);
    LetGo();
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

// From bottom to top, a value of 1 means the top of the content, as in the normalised position.
// The width of 20 counts in the expected widths of the automatic bar.
constexpr std::string_view BAR = R"(Bar:
    Rect: {anchor: StretchRight, size: [20, 0]}
    Scrollbar: {direction: BottomToTop, handle: Handle}
    children: {Handle: {Rect: {anchor: Stretch}}})";

TEST_F(ScrollViewTest, TheBarShowsTheShareInViewAndMovesTheContent) {
    ShowPanel(2000, "verticalScrollbar: Bar", BAR);
    auto& bar = *m_scroll->VerticalScrollbar();
    // The handle's size is the window's share of the content, 600 / 2000.
    EXPECT_NEAR(bar.Size(), 0.3, 1e-4);
    EXPECT_EQ(bar.Value(), 1);

    Hold(UP * 700);
    EXPECT_NEAR(bar.Value(), 0.5, 1e-4);
    LetGo();
    // The coast has to run out first, or it would carry the content away from the position set
    // next.
    RunFor(8);

    // An over-drag shrinks the handle by what is stretched.
    m_scroll->SetVerticalNormalizedPosition(1);
    Frames();
    Hold(-UP * 300);
    // About 470.6 of the window still shows content, so the size drops from 0.3 to about 0.235.
    EXPECT_NEAR(bar.Size(), (600 - Stretch(300)) / 2000, 1e-4);
    LetGo();
    RunFor(1);

    bar.SetValue(0);
    EXPECT_NEAR(Scrolled(), 1400, 0.01);
    EXPECT_EQ(m_scroll->Velocity(), Vec2{});
}

TEST_F(ScrollViewTest, ABarLetsAFlickCoastOverAVeryLongContent) {
    // The range is 999400, so a unit of scrolling changes the bar's value by only about a
    // millionth. Keeping the bar in step must not stop the coast or pull the content back.
    ShowPanel(1'000'000, "verticalScrollbar: Bar", BAR);
    Hold(UP * 300, 5);
    LetGo();
    Frames(3);
    EXPECT_GT(m_scroll->Velocity().y, 1000);
    EXPECT_GT(Scrolled(), 400);
}

TEST_F(ScrollViewTest, AnAutomaticBarShowsOnlyWhenThereIsMoreToSeeAndMayTakeTheViewportsRoom) {
    // A content exactly as high as the window needs no bar, and ten units more do. With AutoHide
    // the bar lies over the viewport, which keeps its full 400.
    for (const auto [height, shown] : {std::pair{600.0f, false}, {610.0f, true}}) {
        SCOPED_TRACE(height);
        ShowPanel(height, "verticalScrollbar: Bar, verticalScrollbarVisibility: AutoHide", BAR);
        EXPECT_EQ(m_scroll->VerticalScrollbar()->GetNode().IsActiveSelf(), shown);
        EXPECT_EQ(m_scroll->ViewRect().Size().x, 400);
    }

    // A shown bar takes its own 20 and the spacing of 5, so 400 becomes 375. The content has to
    // follow the viewport's new width.
    for (const auto [height, width] : {std::pair{600.0f, 400.0f}, {2000.0f, 375.0f}}) {
        SCOPED_TRACE(height);
        ShowPanel(height,
                  "verticalScrollbar: Bar, verticalScrollbarVisibility: AutoHideAndExpandViewport, "
                  "verticalScrollbarSpacing: 5",
                  BAR);
        Frames();
        EXPECT_EQ(m_scroll->ViewRect().Size().x, width);
        EXPECT_EQ(m_scroll->Content()->Size().x, width);
    }
}

} // namespace
} // namespace vusk::game
