/*
 * Sends pointer input to small trees and compares the order in which their handlers are called.
 * Handlers write one word per call into a shared Journal, which Heard returns and empties, so an
 * expectation covers what happened since the last one. A touch lands on a raycast target, and the
 * call goes to a node at or above it that handles that kind of event: presses to Tappable, drags
 * and the wheel to Scrollable.
 */
#include "CanvasTest.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/canvas/widgets/Button.h"
#include "engine/input/EventSystem.h"

namespace vusk::test {
namespace {

using namespace engine;

// A type of its own, so that Global has a distinct string to keep for these tests.
struct Journal : std::string {};

void Note(const char* word) {
    Global<Journal>() += std::string(word) + " ";
}

class Tappable final : public Component, public IPressHandler, public IClickHandler, public IHoverHandler {
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

class Scrollable final : public Component, public IDragHandler, public IWheelHandler {
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    void OnWheel(const PointerEvent&) override { Note("wheel"); }
};

class PointerTest : public CanvasTest {
protected:
    // The types must be known before Show reads YAML that names them.
    PointerTest() { m_engine->Types().Add<Tappable, Scrollable>(); }

    // The exchange leaves an empty journal behind, so words are not counted twice.
    static std::string Heard() { return std::exchange(Global<Journal>(), {}); }

    // Face is what the pointer hits, though it has no handler. Row above it takes presses and the
    // outermost node takes drags, so the two compete for one touch.
    Node& ShowList() {
        return Show("{Scrollable: {}, children: {Row: {Rect: {size: 100}, Tappable: {}, children: {Face: {Image: "
                    "{raycastTarget: true}}}}}}");
    }
};

TEST_F(PointerTest, ATapInsideOneFrameIsSpreadOverTwoAndMayWobble) {
    ShowList();
    Global<Input>().Queue(PointerPressed{CENTRE});
    // The release comes 5 units away on both axes, too little to begin a drag, so the tap still
    // clicks.
    Global<Input>().Queue(PointerReleased{CENTRE + Vec2{5, 5}});
    Frames();
    EXPECT_EQ(Global<Input>().FirstTouch().value().phase, TouchPhase::Began);
    Frames();
    EXPECT_EQ(Global<Input>().FirstTouch().value().phase, TouchPhase::Ended);
    Send(WheelTurned{{0, 1}});
    EXPECT_FALSE(Global<Input>().FirstTouch());
    EXPECT_EQ(Heard(), "enter down up click wheel ");
}

TEST_F(PointerTest, ADragTakesThePressAwayFromTheButton) {
    ShowList();
    Drag(CENTRE, CENTRE + Vec2{0, 30});
    // Once the drag begins, the pressed node gets its up before the first drag call, and no click
    // follows.
    EXPECT_EQ(Heard(), "enter down begin up drag end ");
}

TEST_F(PointerTest, OnlyAReleaseOnThePressedNodeClicks) {
    Show("{Rect: {size: 100}, Tappable: {}, Image: {raycastTarget: true}}");
    // Nothing here handles drags, so the press lasts until the release. Leaving the box gives exit
    // and then up without a click; arriving with a press that began outside gives just enter.
    Drag(CENTRE, {10, 10});
    Drag({10, 10}, CENTRE);
    EXPECT_EQ(Heard(), "enter down exit up enter ");
}

TEST_F(PointerTest, DisablingOrCancellingEndsAPressWithoutAClick) {
    ShowList();
    Send(PointerPressed{CENTRE});
    Global<EventSystem>().SetEnabled(false);
    Frames();
    Global<EventSystem>().SetEnabled(true);
    Send(PointerReleased{CENTRE});
    // Disabling gives exit and up at once. The release that comes after enabling again finds no
    // press to end, so neither a second up nor a click is heard.
    EXPECT_EQ(Heard(), "enter down exit up enter ");

    Send(PointerPressed{CENTRE});
    Send(PointerMoved{CENTRE + Vec2{0, 30}});
    Send(PointerCancelled{});
    // The pointer was already inside, hence no enter. The press ended when the drag began, so
    // cancelling has just the exit and the end of the drag left to report.
    EXPECT_EQ(Heard(), "down begin up drag exit end ");
}

TEST_F(PointerTest, ANodeMayGoWhilePressedAndAHandlerMayThrow) {
    Node& list = ShowList();
    Send(PointerPressed{CENTRE});
    list.Destroy();
    Frames();
    Send(PointerReleased{CENTRE});
    EXPECT_EQ(Heard(), "enter down ");

    Node& button = Show("{Button: {}, Tappable: {}, Image: {raycastTarget: true}}");
    // The exception must neither keep Tappable on the same node from its click nor leave the event
    // system; it turns up as one recorded error.
    Get<Button>(button).OnClick.Add(this, [] { throw std::runtime_error("broken"); });
    Tap(CENTRE);
    EXPECT_EQ(Heard(), "enter down up click ");
    EXPECT_EQ(TakeErrors().size(), 1U);
}

TEST_F(PointerTest, TheForemostTargetTakesTheTapAcrossCamerasAndGroups) {
    Node& world = Spawn(R"(
children:
  Eye: {tag: MainCamera, position: [0, 2000, -984], Camera: {}}
  Room: {position: [0, 2000], Canvas: {mode: World, order: 99}, GraphicRaycaster: {}, Rect: {size: 200},
         Button: {}, Image: {raycastTarget: true}}
)");
    Node& cover = Show("{CanvasGroup: {}, children: {Veil: {Image: {raycastTarget: true}}}}");
    // Veil wins although Room's canvas has order 99: order does not lift a canvas in the world
    // above the one on the screen. Covered, Room has no point to tap.
    EXPECT_EQ(Global<EventSystem>().NodeAt(CENTRE), cover.Find("Veil"));
    EXPECT_FALSE(TapPointOf(*world.Find("Room")));

    Get<CanvasGroup>(cover).SetBlocksRaycasts(false);
    // Room reaches 100 units from its middle, and at this distance a unit is about a pixel, so 95
    // hits and 105 misses.
    EXPECT_EQ(Global<EventSystem>().NodeAt(CENTRE + Vec2{95, 0}), world.Find("Room"));
    EXPECT_EQ(Global<EventSystem>().NodeAt(CENTRE + Vec2{105, 0}), nullptr);
}

} // namespace
} // namespace vusk::test
