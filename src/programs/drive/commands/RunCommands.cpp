#include "desktop/ScreenSize.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "programs/drive/commands/AllCommands.h"

namespace vusk::drive {
namespace {

void StartAgain(const Call& call) {
    call.driver.Clock().Advance(call.Number(0, 0));
    call.driver.Start();
}

void Restart(const Call& call) {
    call.driver.Close();
    StartAgain(call);
}

void Kill(const Call& call) {
    call.driver.Kill();
    StartAgain(call);
}

// Starting takes a few seconds of the game's time, and a first start a few more.
constexpr double START_PATIENCE_SECONDS = 30;

// The loading screen lies over the game until the boot takes it away, a frame or two after the last step.
void WaitReady(const Call& call) {
    call.driver.WaitUntil(
        [] {
            return game::App::CurrentLoadStep() == game::App::LoadStep::Completed &&
                   !engine::Scenes::Find(game::App::START_SCENE);
        },
        "the game to be ready", call.Number(0, START_PATIENCE_SECONDS));
}

// As the window does, the game takes the largest part of the new size that has a shape it is laid out for.
void Resize(const Call& call) {
    const std::optional<desktop::ScreenSize> size = desktop::ScreenSize::Parse(call.Word(0));
    if (!size) {
        throw Failure("a size is written as 540x960");
    }
    call.driver.Resize(size->Portrait());
}

// The tutorials run for a new profile only when a script asks: the game starts (again) with them.
void Tutorial(const Call& call) {
    call.driver.SetRunsTutorials(true);
    if (call.driver.IsRunning()) {
        call.driver.Close();
        call.driver.Start();
    }
}

void ExpectQuit(const Call& call) {
    if (!call.driver.HasQuit()) {
        throw Failure("the game has not quit");
    }
}

} // namespace

Commands RunCommands() {
    return {
        {"wait SECONDS", [](const Call& call) { call.driver.Wait(call.Seconds(0)); }},
        {"wait-ready [SECONDS]", WaitReady},
        {"away SECONDS", [](const Call& call) { call.driver.Away(call.Number(0)); }},
        {"resize WxH", Resize},
        {.usage = "restart [SECONDS]", .run = Restart, .needsGame = false},
        {.usage = "tutorial", .run = Tutorial, .needsGame = false},
        {"kill [SECONDS]", Kill},
        {.usage = "expect-quit", .run = ExpectQuit, .needsGame = false},
        {.usage = "allow-error TEXT...",
         .run = [](const Call& call) { call.driver.AllowError(call.Rest(0)); },
         .needsGame = false},
    };
}

} // namespace vusk::drive
