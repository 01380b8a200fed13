#pragma once

#include "desktop/ScreenSize.h"
#include "engine/Diagnostics.h"
#include "engine/device/IClock.h"
#include "engine/input/InputEvent.h"
#include "programs/drive/Failure.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vusk::desktop {
class GameHost;
}
namespace vusk::platform {
class IHttp;
}

namespace vusk::drive {

struct DriverOptions {
    std::string dataFolder;
    desktop::ScreenSize screen{};
    std::uint64_t seed = 1;
    bool printsLog = false;
    /// Off for a run that takes no screenshots, which then goes quicker: see desktop::HostOptions::drawsPictures.
    bool drawsPictures = true;
    /// The address of the online server the game plays against; empty for none, and the game plays offline.
    std::string server;
    /// A PEM file of certificate authorities trusted for that server besides the system's; empty for none.
    std::string serverCa;
    /// A new profile meets the tutorials as a player does. Without this every tutorial that is not stored counts as
    /// finished for the run, so that a script begins with the game as a player who has learnt it sees it.
    bool runsTutorials = false;
    /// For a run that must play the same frames however loaded the machine is: while a request is on the wire the
    /// game's clock stands still and the next frame waits for the reply, instead of keeping pace with the wall clock.
    /// Replies are then taken in only between frames.
    bool awaitsReplies = false;
};

/// Plays the real game on a virtual clock, which it keeps in the data folder from one run to the next.
///
/// Whatever runs frames throws Failure as soon as the game logs an error or an exception. Positions are the engine's:
/// screen pixels from the bottom left. Destroying a driver kills a game that is still running.
class Driver : public Tracked {
public:
    static constexpr double STEP = 1.0 / 30;
    static constexpr double DEFAULT_PATIENCE = 10;
    static constexpr double DEFAULT_DRAG_TIME = 0.3;

    explicit Driver(DriverOptions options);
    ~Driver();

    /// Boots the game and runs its first frame. A game that is running is closed first, as by the next two.
    void Start();
    /// Starts the engine on one scene, without the rest of the game.
    void StartScene(std::string scene);
    void StartEmpty();

    bool IsRunning() const { return m_host != nullptr; }
    /// True from the game's closing itself until the next start.
    bool HasQuit() const { return m_hasQuit; }

    /// As the window's close button does.
    void Close();
    /// As a crash does: the game hears nothing, and of what it wrote only what it had handed to the system stays.
    void Kill();

    void Frames(int count = 1);
    /// Waits, with the game's clock held, until every request on the wire has its reply, or until the server has
    /// been silent for long enough to count as hung, when the game's own time-outs are left to tell it so.
    void AwaitReplies();
    void Wait(double seconds);
    /// Fails, naming `what` was awaited, when that has not come about within `seconds` of the game's time.
    void WaitUntil(const std::function<bool()>& isDone, std::string_view what, double seconds = DEFAULT_PATIENCE);
    void WaitFor(std::string_view target, double seconds = DEFAULT_PATIENCE);

    /// Minimises the game, moves the clock, and restores it.
    void Away(double seconds);
    /// Gives the game a screen of another size between two frames, as a resized window does, and runs a frame.
    void Resize(desktop::ScreenSize screen);

    /// Fails when the target is missing, covered, disabled or off screen.
    void Tap(std::string_view target);
    void TapAt(engine::Vec2 position);
    void Drag(engine::Vec2 from, engine::Vec2 to, double seconds = DEFAULT_DRAG_TIME);
    void Hold(engine::Vec2 position, double seconds) { Drag(position, position, seconds); }
    void Back();
    void Type(std::string text);

    /// Queues a device event and runs a frame.
    void Send(engine::InputEvent event);

    void Screenshot(const std::string& pngFile);

    /// Lets errors that contain this text pass from now on.
    void AllowError(std::string text) { m_allowedErrors.push_back(std::move(text)); }
    /// Throws Failure if any error has been logged since the last look.
    void CheckErrors();

    /// While this is set, the game's requests to quit are turned down.
    void SetDeclinesToQuit(bool declines) { m_declinesToQuit = declines; }

    engine::ManualClock& Clock() { return *m_clock; }
    const DriverOptions& Options() const { return m_options; }
    /// From the next start on.
    void SetRunsTutorials(bool runs) { m_options.runsTutorials = runs; }

    /// Throws Failure when the game is not running.
    desktop::GameHost& Host();

    /// Raised at each start before any scene loads: the moment to replace a service or to write a save.
    Event<> OnStarting;

private:
    void TakeDown();
    /// Holds the frame back to the wall clock while the network is in use.
    void KeepPaceWithTheNetwork();
    void Hear(engine::Severity severity, std::string_view message);
    void LoadClock();
    void SaveClock();

    DriverOptions m_options;
    std::shared_ptr<engine::ManualClock> m_clock = std::make_shared<engine::ManualClock>();
    std::vector<std::string> m_errors;
    std::vector<std::string> m_allowedErrors;
    std::unique_ptr<desktop::GameHost> m_host;
    bool m_hasQuit = false;
    bool m_declinesToQuit = false;
    std::chrono::steady_clock::time_point m_lastFrameStart;
    /// The device's HTTP itself, when the run awaits replies: the game is given one whose polls move nothing.
    std::shared_ptr<platform::IHttp> m_wire;
};

} // namespace vusk::drive
