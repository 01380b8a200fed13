#include "programs/drive/Driver.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "desktop/GameHost.h"
#include "desktop/services/CurlHttp.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/IHttp.h"
#include "programs/drive/Targets.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace vusk::drive {

using namespace engine;

namespace {

constexpr const char* CLOCK_FILE = "/virtual-clock";
/// The frames after a tap's own that a load it asked for may take beyond the first: a section is built over several.
constexpr int MAX_LOAD_FRAMES = 30;
/// A server on this machine answers in milliseconds; one that has said nothing for this long of the wall clock hangs.
constexpr auto REPLY_PATIENCE = std::chrono::seconds(30);

int FramesIn(double seconds) {
    return SaturatingCast<int>(std::round(seconds / Driver::STEP));
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes).flush()) {
        throw Failure("cannot write " + path);
    }
}

/// The device's HTTP for a run that awaits its replies. The game's own polls move nothing: a reply is taken in only
/// between frames, where the run waits for all of them, and never in the middle of a frame because the wall clock
/// happened to bring it before a later component polled. Otherwise a loaded machine, which makes a frame take longer
/// in real time, would let the game read some replies a frame earlier and play another course.
class BetweenFramesHttp final : public platform::IHttp {
public:
    explicit BetweenFramesHttp(std::shared_ptr<platform::IHttp> wire) : m_wire(std::move(wire)) {}

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        return m_wire->Post(url, headers, std::move(body));
    }
    std::shared_ptr<platform::IHttpTransfer> Get(const std::string& url, const platform::HttpHeaders& headers,
                                                 double stallTimeoutSeconds) override {
        return m_wire->Get(url, headers, stallTimeoutSeconds);
    }
    void Poll() override {}
    bool IsBusy() const override { return m_wire->IsBusy(); }
    bool WaitForReply(std::chrono::steady_clock::time_point deadline) override {
        return m_wire->WaitForReply(deadline);
    }

private:
    std::shared_ptr<platform::IHttp> m_wire;
};

} // namespace

Driver::Driver(DriverOptions options) : m_options(std::move(options)) {
    LoadClock();
}

Driver::~Driver() {
    try {
        Kill();
    } catch (const Failure& failure) {
        std::cerr << failure.what() << '\n';
    }
}

void Driver::Start() {
    StartScene(desktop::GameHost::FIRST_SCENE);
}

void Driver::StartScene(std::string scene) {
    StartEmpty();
    m_host->Start(std::move(scene));
    Frames();
}

void Driver::StartEmpty() {
    Close();
    m_hasQuit = false;
    // A later run on the same folder must not throw the first one's dice again.
    const auto age = static_cast<std::uint64_t>(
        SaturatingCast<std::int64_t>((m_clock->UnixSeconds() - ManualClock::DEFAULT_START) / STEP));
    m_host = std::make_unique<desktop::GameHost>(desktop::HostOptions{.dataFolder = m_options.dataFolder,
                                                                      .clock = m_clock,
                                                                      .seed = m_options.seed ^ (age << 20),
                                                                      .screen = m_options.screen,
                                                                      .drawsPictures = m_options.drawsPictures,
                                                                      .server = m_options.server,
                                                                      .serverCa = m_options.serverCa});
    if (m_options.awaitsReplies) {
        m_wire = std::make_shared<desktop::CurlHttp>(m_options.serverCa);
        m_host->GetEngine().Provide<platform::IHttp>(std::make_shared<BetweenFramesHttp>(m_wire));
    }
    Global<Diagnostics>().OnMessage.Add(this, &Driver::Hear);
    game::TutorialManager::SetTutorialsHeldBack(!m_options.runsTutorials);
    OnStarting.Raise();
}

void Driver::Close() {
    if (m_host) {
        m_host->GetEngine().Quit();
        TakeDown();
        CheckErrors();
    }
}

void Driver::Kill() {
    if (m_host) {
        m_host->Abandon();
        TakeDown();
    }
}

void Driver::TakeDown() {
    if (std::exchange(m_host, nullptr)) {
        SaveClock();
    }
    m_wire = nullptr;
}

void Driver::Frames(int count) {
    for (int frame = 0; frame < count && !m_hasQuit; ++frame) {
        Engine& engine = Host().GetEngine();
        if (m_options.awaitsReplies) {
            AwaitReplies();
        } else {
            KeepPaceWithTheNetwork();
        }
        m_clock->Advance(STEP);
        engine.RunFrame(STEP);
        CheckErrors();
        if (engine.QuitRequested() && m_declinesToQuit) {
            engine.DeclineQuit();
        } else if (engine.QuitRequested()) {
            m_hasQuit = true;
            Close();
        }
    }
}

void Driver::KeepPaceWithTheNetwork() {
    // The game's clock runs as fast as the machine allows, but a server answers by the wall clock: while a transfer
    // is on the wire, a frame takes no less real time than it stands for, so that what the game counts as seconds of
    // real time (a request's time-out, a wait before trying again) are seconds for the server too.
    const auto now = std::chrono::steady_clock::now();
    const auto* http = FindService<platform::IHttp>();
    if (http && http->IsBusy() && now < m_lastFrameStart + std::chrono::duration<double>(STEP)) {
        std::this_thread::sleep_until(m_lastFrameStart + std::chrono::duration<double>(STEP));
    }
    m_lastFrameStart = std::chrono::steady_clock::now();
}

void Driver::AwaitReplies() {
    platform::IHttp* http = m_wire ? m_wire.get() : FindService<platform::IHttp>();
    const auto giveUp = std::chrono::steady_clock::now() + REPLY_PATIENCE;
    while (http && http->IsBusy() && std::chrono::steady_clock::now() < giveUp) {
        http->WaitForReply(giveUp);
        http->Poll();
    }
    if (http) {
        // Also when nothing was on the wire: the transfers that the game let go are let go here.
        http->Poll();
    }
}

void Driver::Wait(double seconds) {
    Frames(FramesIn(seconds));
}

void Driver::WaitUntil(const std::function<bool()>& isDone, std::string_view what, double seconds) {
    for (int framesLeft = FramesIn(seconds); m_hasQuit || !isDone(); --framesLeft) {
        if (framesLeft <= 0 || m_hasQuit) {
            throw Failure(
                Format(m_hasQuit ? "the game quit before {1}" : "waited {0} seconds in vain for {1}", seconds, what));
        }
        Frames();
    }
}

void Driver::WaitFor(std::string_view target, double seconds) {
    WaitUntil([target] { return !FindShown(target).empty(); }, target, seconds);
}

void Driver::Away(double seconds) {
    Engine& engine = Host().GetEngine();
    engine.SetFocus(false);
    engine.SetPaused(true);
    m_clock->Advance(seconds);
    engine.SetFocus(true);
    engine.SetPaused(false);
    Frames();
}

void Driver::Resize(desktop::ScreenSize screen) {
    Host();
    m_options.screen = screen;
    Global<Screen>().SetSize(screen.width, screen.height);
    Frames();
}

void Driver::Tap(std::string_view target) {
    Host();
    TapAt(PointToTap(target));
}

void Driver::TapAt(Vec2 position) {
    Hold(position, 0);
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
    Send(PointerPressed{from});
    const int moves = std::max(FramesIn(seconds), from == to ? 0 : 1);
    for (int move = 1; move <= moves; ++move) {
        Send(PointerMoved{Lerp(from, to, static_cast<float>(move) / static_cast<float>(moves))});
    }
    Send(PointerReleased{to});
    // Whatever the release asked to have loaded arrives after it, as a player would wait for it, for a load may take
    // several frames.
    Frames();
    for (int frame = 0; frame < MAX_LOAD_FRAMES && engine::Scenes::IsLoading(); ++frame) {
        Frames();
    }
}

void Driver::Back() {
    Send(KeyPressed{Key::Escape});
    Frames();
}

void Driver::Type(std::string text) {
    Send(TextTyped{std::move(text)});
}

void Driver::Send(InputEvent event) {
    if (!m_hasQuit) {
        Host();
        Global<Input>().Queue(std::move(event));
        Frames();
    }
}

void Driver::Screenshot(const std::string& pngFile) {
    Host();
    if (!m_options.drawsPictures) {
        throw Failure("this run draws no pictures, so it takes no screenshots");
    }
    const auto png = Global<RenderSystem>().CaptureScreen(m_options.screen.width, m_options.screen.height).ToPng();
    std::filesystem::create_directories(std::filesystem::absolute(pngFile).parent_path());
    WriteFile(pngFile, {reinterpret_cast<const char*>(png.data()), png.size()});
    CheckErrors();
}

void Driver::CheckErrors() {
    if (!m_errors.empty()) {
        throw Failure(Join(std::exchange(m_errors, {}), "\n"));
    }
}

desktop::GameHost& Driver::Host() {
    if (!m_host) {
        throw Failure(m_hasQuit ? "the game has quit" : "the game is not running");
    }
    return *m_host;
}

void Driver::Hear(Severity severity, std::string_view message) {
    if (m_options.printsLog) {
        std::cerr << message << '\n';
    }
    const auto allows = [message](const std::string& text) { return Contains(message, text); };
    if (severity >= Severity::Error && std::ranges::none_of(m_allowedErrors, allows)) {
        m_errors.emplace_back(message);
    }
}

void Driver::LoadClock() {
    std::ifstream file(m_options.dataFolder + CLOCK_FILE);
    if (double unixSeconds = 0; file >> unixSeconds) {
        m_clock->Set(unixSeconds);
    } else if (file.is_open()) {
        throw Failure("cannot read " + m_options.dataFolder + CLOCK_FILE);
    }
}

void Driver::SaveClock() {
    WriteFile(m_options.dataFolder + CLOCK_FILE, Format("{0:R}\n", m_clock->UnixSeconds()));
}

} // namespace vusk::drive
