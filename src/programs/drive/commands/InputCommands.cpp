#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/render/Screen.h"
#include "programs/drive/Monkey.h"
#include "programs/drive/Targets.h"
#include "programs/drive/commands/AllCommands.h"

namespace vusk::drive {

using engine::Vec2;

namespace {

void Drag(const Call& call) {
    call.driver.Drag(call.Point(0), call.Point(2), call.Has(4) ? call.Seconds(4) : Driver::DEFAULT_DRAG_TIME);
}

// A stroke reaches over at most this share of the screen's height, as a thumb would, and takes this long.
constexpr float LONGEST_STROKE = 0.4f;
constexpr double STROKE_SECONDS = 0.5;
// The finger rests this long before it lets go, so that the view comes to a stop under it rather than coasting on.
constexpr int RESTING_FRAMES = 10;
constexpr int MOST_STROKES = 30;
// What follows the finger on a spring or a smoothed camera is still once it moves less than this in a frame.
constexpr float STILL_PIXELS = 0.5f;
constexpr int MOST_SETTLING_FRAMES = 90;

Vec2 TargetMiddle(const Call& call) {
    const std::optional<Vec2> middle = MiddleOf(FindAnywhere(call.Word(0)));
    if (!middle) {
        throw Failure(call.Word(0) + " is seen by no camera");
    }
    return *middle;
}

/// Waits for the target to stop moving after a stroke, and gives where it came to rest.
Vec2 Settled(const Call& call) {
    Vec2 last = TargetMiddle(call);
    for (int frame = 0; frame < MOST_SETTLING_FRAMES; ++frame) {
        call.driver.Frames();
        const Vec2 now = TargetMiddle(call);
        if (std::abs(now.y - last.y) < STILL_PIXELS) {
            return now;
        }
        last = now;
    }
    return last;
}

/// Strokes up or down through the middle of the screen, as a player scrolls with a thumb, until the target's middle
/// lies in the middle third of the screen's height. Since the strokes follow what the screen shows, they hold on a
/// screen of any shape and whatever a view makes of the finger's travel. Where the view can go no further, as at the
/// top of the tower or the end of a list, it is enough that the target's middle is on screen.
void ScrollTo(const Call& call) {
    const Vec2 screen = engine::Screen::Size();
    const Vec2 middle = screen * 0.5f;
    const float longest = LONGEST_STROKE * screen.y;
    Vec2 at = TargetMiddle(call);
    if (at.x < 0 || at.x > screen.x) {
        throw Failure("it lies beyond a side of the screen, where strokes up and down do not reach");
    }
    for (int stroke = 0; std::abs(at.y - middle.y) > screen.y / 6; ++stroke) {
        if (stroke == MOST_STROKES) {
            throw Failure(Format("{0} strokes left it {1:F0} pixels from the middle", stroke, middle.y - at.y));
        }
        const float length = std::clamp(middle.y - at.y, -longest, longest);
        const Vec2 from{middle.x, middle.y - length / 2};
        const Vec2 to{middle.x, middle.y + length / 2};
        const int moves = static_cast<int>(std::lround(STROKE_SECONDS / Driver::STEP));
        call.driver.Send(engine::PointerPressed{from});
        for (int move = 1; move <= moves; ++move) {
            call.driver.Send(engine::PointerMoved{from + (to - from) * (static_cast<float>(move) / moves)});
        }
        call.driver.Frames(RESTING_FRAMES);
        call.driver.Send(engine::PointerReleased{to});
        const Vec2 before = at;
        at = Settled(call);
        if (std::abs(at.y - before.y) < STILL_PIXELS) {
            if (at.y < 0 || at.y > screen.y) {
                throw Failure("the view goes no further, and it is still off screen");
            }
            return;
        }
    }
}

void PressKey(const Call& call) {
    const std::optional<engine::Key> key = ParseEnum<engine::Key>(call.Word(0));
    if (!key) {
        throw Failure("there is no such key");
    }
    call.driver.Send(engine::KeyPressed{*key});
}

} // namespace

Commands InputCommands() {
    return {
        {"tap TARGET", [](const Call& call) { call.driver.Tap(call.Word(0)); }},
        {"tap X Y", [](const Call& call) { call.driver.TapAt(call.Point(0)); }},
        {"hold TARGET SECONDS", [](const Call& call) { call.driver.Hold(PointToTap(call.Word(0)), call.Seconds(1)); }},
        {"drag X1 Y1 X2 Y2 [SECONDS]", Drag},
        {"scroll-to TARGET", ScrollTo},
        {"back", [](const Call& call) { call.driver.Back(); }},
        {"type TEXT...", [](const Call& call) { call.driver.Type(call.Rest(0)); }},
        {"key NAME", PressKey},
        {"monkey STEPS",
         [](const Call& call) { RunMonkey(call.driver, SaturatingCast<int>(call.Number(0)), call.out); }},
    };
}

} // namespace vusk::drive
