#include "base/Json.h"
#include "desktop/GameHost.h"
#include "desktop/TemporaryFolder.h"
#include "desktop/services/LocalBilling.h"
#include "desktop/services/LocalOnlineServer.h"
#include "desktop/window/FramePacer.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/store/PurchaseManager.h"
#include "game/store/ThankYouPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "server/HttpServer.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

// A run of the online refresher against the machine's own server, beside the floor of any such run: one bare
// round trip of the platform's "/time" on the same server.

namespace vusk::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double ProgramMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A server of its own, on a loopback port, for the whole program.
server::test::ServerProcess& Server() {
    static desktop::TemporaryFolder folder;
    static server::test::ServerProcess process(folder.Path());
    static const bool ready = process.WaitReady();
    if (!ready) {
        throw std::runtime_error("the server did not start: " + process.Log());
    }
    return process;
}

void TimeRoundTrip(benchmark::State& state) {
    server::HttpClient client(Server().Url());
    const server::test::Envelopes envelopes;
    for ([[maybe_unused]] auto round : state) {
        const std::string body = envelopes.Body();
        const auto start = Clock::now();
        const auto reply = client.Post("/time", body);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!JSON::Deserialise(reply.body)["utc"].AsInt64()) {
            state.SkipWithError("the server gave no time");
            return;
        }
    }
}

/// Frames as the window's loop runs them, each step the real time since the last, at most the driver's. With a rate,
/// a frame does not start before its time, as in a window that waits for the display; `replies` says how the wait
/// is spent: `Woken` is the window's own, which takes in replies as they come, `Asleep` a plain sleep, as the window
/// had before, so that replies are read only in frames.
class FramePump {
public:
    enum class Replies { Woken, Asleep };

    FramePump(drive::Driver& game, int framesPerSecond, Replies replies)
        : m_game(game), m_framesPerSecond(framesPerSecond), m_replies(replies) {}

    void Frame() {
        Wait();
        Run();
    }

    void Wait() {
        if (m_framesPerSecond <= 0) {
            std::this_thread::sleep_for(100us);
        } else if (m_replies == Replies::Woken) {
            m_pacer.WaitForNextFrame(m_game.Host().GetEngine(), m_framesPerSecond);
        } else {
            std::this_thread::sleep_until(m_last + std::chrono::duration<double>(1.0 / m_framesPerSecond));
        }
    }

    void Run() {
        const auto now = Clock::now();
        const double step = std::clamp(std::chrono::duration<double>(now - m_last).count(), 1e-4, drive::Driver::STEP);
        m_last = now;
        m_game.Clock().Advance(step);
        m_game.Host().GetEngine().RunFrame(step);
    }

    long Wakes() const { return m_pacer.Wakes(); }

private:
    drive::Driver& m_game;
    int m_framesPerSecond;
    Replies m_replies;
    desktop::FramePacer m_pacer;
    Clock::time_point m_last = Clock::now();
};

/// A fresh game beside the bench's server, for the cases that need one logged in to both servers.
class LoggedInGame {
public:
    LoggedInGame() : m_secrets(server::test::WriteTestSecrets(m_data.Path())) {
        game.OnStarting.Add(&listener, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(std::make_shared<desktop::LocalOnlineServer>(
                desktop::LocalOnlineServer::Options{.serverUrl = Server().Url(), .secretsPath = m_secrets}));
        });
    }
    ~LoggedInGame() { game.Close(); }

    /// Logs in and lets the first refresh and the start-up's reading of the screens ahead end. False when it could
    /// not log in.
    bool Start() {
        std::istringstream script("wait-ready\n");
        std::ostringstream said;
        drive::RunScript(game, script, "bench", said);
        const auto online = game::ManagerCollection::Get<game::OnlineServiceManager>();
        const auto settled = [&] { return online->IsDedicatedServerConnected() && !Refresher().IsRefreshing(); };
        for (const auto end = Clock::now() + 20s; !settled() && Clock::now() < end;) {
            game.Frames();
            std::this_thread::sleep_for(1ms);
        }
        if (!settled()) {
            return false;
        }
        // The end of the start-up reads the screens ahead, ten documents a frame, which had been counted in the first
        // runs' frames as if the refresher had spent it: the runs begin once it is over.
        std::size_t documents = 0;
        for (const char* folder : {"scenes", "templates", "animations"}) {
            documents += engine::Content::Documents(folder).size();
        }
        game.Frames(static_cast<int>(documents / 10) + 2);
        return true;
    }

    static game::OnlineServiceRefresher& Refresher() {
        return *game::ManagerCollection::Get<game::OnlineServiceManager>()->Refresher();
    }

private:
    desktop::TemporaryFolder m_data;
    std::string m_secrets;

public:
    drive::Driver game{{.dataFolder = m_data.Path()}};
    Tracked listener;
};

/// The game, logged in to both servers, runs the refresher again and again: its frames back to back (first argument
/// 0), or at a window's 60 a second (60), with the window's wait that takes replies in between frames (second
/// argument 1) or a plain sleep (0). Each run is asked for at the start of a frame, as a tap or a log-in asks for
/// one, and lasts until its completion, which may come between two frames. The main thread's processor time is that
/// of the run, the frames in it included; as many frames at rest are measured after, so that what the run adds can be
/// told.
void RefreshRun(benchmark::State& state) {
    LoggedInGame logged;
    if (!logged.Start()) {
        state.SkipWithError("the game did not log in to both servers");
        return;
    }
    drive::Driver& game = logged.game;
    Tracked& listener = logged.listener;
    game::OnlineServiceRefresher& refresher = LoggedInGame::Refresher();
    FramePump pump(game, static_cast<int>(state.range(0)),
                   state.range(1) != 0 ? FramePump::Replies::Woken : FramePump::Replies::Asleep);
    // What each step of the runs took of the main thread, from the end of the step before.
    std::map<std::string, double> perStep;
    // And in how many frames, so that a step that waits a frame longer than its replies need shows. A step that
    // ends between two frames counts none for that wait.
    std::map<std::string, double> perStepFrames;
    double stepStart = 0;
    std::int64_t frames = 0;
    std::int64_t stepStartFrame = 0;
    refresher.RefreshStepCompleted.Add(&listener, [&](game::OnlineServiceRefresher::RefreshStep step) {
        const double now = ThreadMilliseconds();
        perStep[ToString(step)] += now - stepStart;
        stepStart = now;
        perStepFrames[ToString(step)] += static_cast<double>(frames - stepStartFrame);
        stepStartFrame = frames;
    });
    Clock::time_point started;
    Clock::time_point finished;
    double processorAtStart = 0;
    double processorAtEnd = 0;
    refresher.RefreshComplete.Add(&listener, [&] {
        finished = Clock::now();
        processorAtEnd = ThreadMilliseconds();
    });
    double processor = 0;
    const long wakesBefore = pump.Wakes();
    auto& host = game.Host().GetEngine();
    for ([[maybe_unused]] auto run : state) {
        bool asked = false;
        host.Post([&] {
            started = Clock::now();
            processorAtStart = ThreadMilliseconds();
            stepStart = processorAtStart;
            stepStartFrame = frames;
            refresher.RefreshServicesImmediately();
            asked = true;
        });
        // The frame that asks counts as the run's first.
        ++frames;
        pump.Frame();
        while (asked && refresher.IsRefreshing()) {
            pump.Wait();
            if (!refresher.IsRefreshing()) {
                break;
            }
            ++frames;
            pump.Run();
        }
        if (!asked || refresher.Step() != game::OnlineServiceRefresher::RefreshStep::None) {
            state.SkipWithError(("a run stopped at " + ToString(refresher.Step())).c_str());
            break;
        }
        processor += processorAtEnd - processorAtStart;
        state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
    }
    const long wakes = pump.Wakes() - wakesBefore;
    const double restAtStart = ThreadMilliseconds();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        pump.Frame();
    }
    const double rest = ThreadMilliseconds() - restAtStart;
    const auto runs = static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = processor / runs;
    state.counters["at_rest_ms"] = rest / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["wakes"] = static_cast<double>(wakes) / runs;
    for (const auto& [step, milliseconds] : perStep) {
        state.counters[step + "_ms"] = milliseconds / runs;
    }
    for (const auto& [step, stepFrames] : perStepFrames) {
        state.counters[step + "_frames"] = stepFrames / runs;
    }
    state.SetLabel("full runs");
}

/// The game at rest at 60 frames a second, with the window's wait (first argument 1) or a plain sleep (0), and with
/// nothing on the wire or with a call that a server holds unanswered (second argument 1): the processor that the
/// main thread and the whole program spend in a second, which a phone pays for in power.
void Idle(benchmark::State& state) {
    LoggedInGame logged;
    if (!logged.Start()) {
        state.SkipWithError("the game did not log in to both servers");
        return;
    }
    constexpr int FRAMES_PER_SECOND = 60;
    FramePump pump(logged.game, FRAMES_PER_SECOND,
                   state.range(0) != 0 ? FramePump::Replies::Woken : FramePump::Replies::Asleep);
    // A loopback port that takes the connection and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::shared_ptr<platform::IHttpTransfer> held;
    if (state.range(1) != 0) {
        held = engine::Service<platform::IHttp>().Post(
            "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/time", {}, "{}");
    }
    double mainThread = 0;
    double program = 0;
    double seconds = 0;
    for ([[maybe_unused]] auto second : state) {
        const auto start = Clock::now();
        const double threadAtStart = ThreadMilliseconds();
        const double programAtStart = ProgramMilliseconds();
        for (int frame = 0; frame < FRAMES_PER_SECOND; ++frame) {
            pump.Frame();
        }
        mainThread += ThreadMilliseconds() - threadAtStart;
        program += ProgramMilliseconds() - programAtStart;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    ::close(listener);
    if (held && held->IsDone()) {
        state.SkipWithError("the held call ended");
    }
    state.counters["main_thread_ms_a_second"] = mainThread / seconds;
    state.counters["program_ms_a_second"] = program / seconds;
    state.SetLabel(held ? "a call held" : "nothing on the wire");
}

/// A gem pack bought through the billing stand-in, from the confirmed sheet to the consumed order: the thank-you
/// popup, its closing, the grant and its saves, and the consumption. Keeps the longest frame, frames back to back;
/// apart from it, the longest of the other frames until a second after the consumption, in which the cloud save that
/// the purchase asked for runs (apart again for the first purchase, whose cover picture is the first drawing of the run
/// and decodes every page in view), with the frame in which the store is compacted for that save apart once more; and,
/// beside them, the longest of the frames just before each purchase, when nothing happens.
void PurchaseGrant(benchmark::State& state) {
    desktop::TemporaryFolder data;
    drive::Driver game({.dataFolder = data.Path()});
    Tracked listener;
    const std::string secrets = server::test::WriteTestSecrets(data.Path());
    game.OnStarting.Add(&listener, [&] {
        engine::Engine::Current().Provide<platform::IOnlineServer>(std::make_shared<desktop::LocalOnlineServer>(
            desktop::LocalOnlineServer::Options{.serverUrl = Server().Url(), .secretsPath = secrets}));
    });
    std::istringstream script("wait-ready\nwait-gone AppStart/Loading/Back\n");
    std::ostringstream said;
    drive::RunScript(game, script, "bench", said);
    const auto pack = [] { return Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct("GemPack2"); };
    const auto priced = [&] {
        return pack() && pack()->PurchaseInformation() && pack()->PurchaseInformation()->Pricing &&
               game::ManagerCollection::Get<game::OnlineServiceManager>()->LoggedIntoTessix();
    };
    for (const auto end = Clock::now() + 20s; !priced() && Clock::now() < end;) {
        game.Frames();
        std::this_thread::sleep_for(1ms);
    }
    if (!priced()) {
        state.SkipWithError("the game did not log in and learn the prices");
        return;
    }
    auto& purchases = *game::ManagerCollection::Get<game::PurchaseManager>();
    auto& scenes = *game::ManagerCollection::Get<game::SceneTransitionManager>();
    auto& billing = dynamic_cast<desktop::LocalBilling&>(engine::Service<platform::IBilling>());
    FramePump pump(game, 0, FramePump::Replies::Asleep);
    double longest = 0;
    double longestProcessor = 0;
    double after = 0;
    double afterProcessor = 0;
    double firstAfter = 0;
    double firstAfterProcessor = 0;
    double compaction = 0;
    double compactionProcessor = 0;
    double atRest = 0;
    bool first = true;
    // The cloud save compacts the store before the upload: the frame that begins the compaction, and the one that
    // finds the new file in place and tells the store's listeners, are the compaction's.
    bool compacted = false;
    Vorlan::KeyValueStorage& store = Vorlan::KeyValueStorage::Instance();
    store.Compacted.Add(&listener, [&] { compacted = true; });
    // The longest wall and processor times of a kind of frame.
    struct Longest {
        double wall = 0;
        double processor = 0;
    };
    const auto timed = [&] {
        const auto start = Clock::now();
        const double processorAtStart = ThreadMilliseconds();
        const bool wasCompacting = store.IsCompacting();
        pump.Frame();
        compacted = compacted || (!wasCompacting && store.IsCompacting());
        return Longest{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                       ThreadMilliseconds() - processorAtStart};
    };
    const auto keep = [](Longest frame, double& wall, double& processor) {
        wall = std::max(wall, frame.wall);
        processor = std::max(processor, frame.processor);
    };
    const auto keepOther = [&](Longest frame, double& wall, double& processor) {
        if (std::exchange(compacted, false) && !first) {
            keep(frame, compaction, compactionProcessor);
        } else {
            keep(frame, wall, processor);
        }
    };
    for ([[maybe_unused]] auto purchase : state) {
        double restProcessor = 0;
        for (int frame = 0; frame < 10; ++frame) {
            keep(timed(), atRest, restProcessor);
        }
        purchases.PurchaseProductWithReward(pack(), game::PurchaseManager::LoadRewardFromProduct(*pack()), std::nullopt,
                                            "store", false);
        for (int frame = 0; frame < 10; ++frame) {
            pump.Frame();
        }
        const std::size_t orders = billing.Ledger().size();
        if (!billing.ConfirmSheet()) {
            state.SkipWithError("no sheet to confirm");
            return;
        }
        const auto consumed = [&] { return billing.Ledger().size() == orders + 1 && billing.Ledger().back().consumed; };
        // The grant's frames run until the purchase is completed, with the one in which billing records the
        // consumption; the others, until a second after it, are those of the cloud save that the purchase asked for,
        // which runs while the grant waits for the disk.
        bool completed = false;
        game::PurchaseManager::TransactionCompleted().Add(&listener, [&](const auto&...) { completed = true; });
        double& otherWall = first ? firstAfter : after;
        double& otherProcessor = first ? firstAfterProcessor : afterProcessor;
        bool thanked = false;
        for (const auto end = Clock::now() + 20s; !consumed() && Clock::now() < end;) {
            const bool granting = !completed;
            compacted = false;
            const Longest frame = timed();
            if (granting || consumed()) {
                keep(frame, longest, longestProcessor);
            } else {
                keepOther(frame, otherWall, otherProcessor);
            }
            if (auto* thanks = scenes.GetCurrentPopup<game::ThankYouPopup>(); thanks && !thanked) {
                thanked = true;
                thanks->Close();
            }
        }
        game::PurchaseManager::TransactionCompleted().RemoveAll(&listener);
        if (!consumed()) {
            state.SkipWithError("the purchase was not granted and consumed");
            return;
        }
        for (const auto end = Clock::now() + 1s; Clock::now() < end;) {
            compacted = false;
            keepOther(timed(), otherWall, otherProcessor);
        }
        first = false;
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_processor_ms"] = longestProcessor;
    state.counters["after_longest_ms"] = after;
    state.counters["after_longest_processor_ms"] = afterProcessor;
    state.counters["first_after_longest_ms"] = firstAfter;
    state.counters["first_after_longest_processor_ms"] = firstAfterProcessor;
    state.counters["compaction_longest_ms"] = compaction;
    state.counters["compaction_longest_processor_ms"] = compactionProcessor;
    state.counters["at_rest_longest_ms"] = atRest;
    state.SetLabel("gem pack, not drawn");
    store.Compacted.RemoveAll(&listener);
    game.Close();
}

BENCHMARK(Idle)
    ->Name("Online/Idle")
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PurchaseGrant)->Name("Purchase/Grant")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(TimeRoundTrip)->Name("Online/TimeRoundTrip")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshRun)
    ->Name("Online/RefreshRun")
    ->Args({0, 0})
    ->Args({60, 0})
    ->Args({60, 1})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vusk::bench
