#include "base/Numbers.h"
#include "programs/drive/Monkey.h"
#include "programs/drive/Targets.h"
#include "programs/drive/commands/AllCommands.h"

namespace vusk::drive {
namespace {

void Drag(const Call& call) {
    call.driver.Drag(call.Point(0), call.Point(2), call.Has(4) ? call.Seconds(4) : Driver::DEFAULT_DRAG_TIME);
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
        {"back", [](const Call& call) { call.driver.Back(); }},
        {"type TEXT...", [](const Call& call) { call.driver.Type(call.Rest(0)); }},
        {"key NAME", PressKey},
        {"monkey STEPS",
         [](const Call& call) { RunMonkey(call.driver, SaturatingCast<int>(call.Number(0)), call.out); }},
    };
}

} // namespace vusk::drive
