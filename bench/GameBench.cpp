#include "Allocations.h"
#include "Dungeon.h"

#include "base/Enum.h"
#include "base/Format.h"
#include "base/Json.h"
#include "desktop/services/LocalAnalytics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/WorkTimes.h"
#include "engine/device/IGraphicsDevice.h"
#include "engine/render/Texture.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/gameserver/AppServer.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/ui/SceneTransitionManager.h"
#include "platform/IAnalyticsServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

// The whole game, as a player at the end of its content has it.

namespace vusk::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The processor time that this thread has had, which a busy machine does not stretch as it does the wall clock.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// What a frame may cost at most, besides its time.
struct Budget {
    double allocs = 0;
    std::size_t drawCalls = 0;
};

/// How many events the engine's analytics service has been handed. Every event reaches it, and each allocates.
int AnalyticsEventsSent() {
    const auto* service =
        dynamic_cast<desktop::LocalEngineAnalytics*>(engine::FindService<platform::IEngineAnalytics>());
    return service ? service->EventCalls() : 0;
}

/// Runs the case's frames, and counts what each allocates and how many draw calls the busiest of them needs. A frame
/// over the budget fails the case, figures and all, so that the tests can hold the game to it. The analytics events
/// sent meanwhile are counted too, and the allocations of the frames that sent none apart.
void MeasureFrames(benchmark::State& state, Dungeon& dungeon, const Budget& budget) {
    dungeon.Frame();
    const int eventsBefore = AnalyticsEventsSent();
    const std::int64_t before = Allocations();
    std::size_t drawCalls = 0;
    std::int64_t quietAllocations = 0;
    std::int64_t quietFrames = 0;
    for ([[maybe_unused]] auto frame : state) {
        const int events = AnalyticsEventsSent();
        const std::int64_t frameStart = Allocations();
        drawCalls = std::max(drawCalls, dungeon.Frame().batches.size());
        if (AnalyticsEventsSent() == events) {
            quietAllocations += Allocations() - frameStart;
            ++quietFrames;
        }
    }
    const double allocs = static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["analytics_events"] = AnalyticsEventsSent() - eventsBefore;
    if (CountsAllocations() && quietFrames > 0) {
        state.counters["allocs_without_events"] =
            static_cast<double>(quietAllocations) / static_cast<double>(quietFrames);
    }
    if (CountsAllocations()) {
        state.counters["allocs"] = allocs;
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    if (allocs > budget.allocs || drawCalls > budget.drawCalls) {
        state.SkipWithError(Format("{0} allocations and {1} draw calls a frame, over the budget of {2} and {3}", allocs,
                                   drawCalls, budget.allocs, budget.drawCalls)
                                .c_str());
    }
}

/// The dungeon at rest, with its monsters and traps at work in their rooms. The second form takes the game's analytics
/// away first, to show what tracking costs a frame.
void Idle(benchmark::State& state, bool tracked) {
    Dungeon dungeon;
    if (!tracked) {
        dungeon.StopTracking();
    }
    MeasureFrames(state, dungeon, {.allocs = 20, .drawCalls = 40});
}
BENCHMARK_CAPTURE(Idle, tracked, true)->Name("Frame/Idle")->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK_CAPTURE(Idle, untracked, false)
    ->Name("Frame/Idle/Untracked")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);

/// The largest wave of heroes on its way through a location that is in view, once all of it has come in; with the
/// game's analytics, and without.
void Raid(benchmark::State& state, bool tracked) {
    Dungeon dungeon;
    if (!tracked) {
        dungeon.StopTracking();
    }
    const int heroes = dungeon.StartLargestAudit();
    state.counters["heroes"] = heroes;
    auto* raids = game::ManagerCollection::Get<game::RaidManager>().Get();
    const auto arrived = [raids, heroes] {
        const game::Raid* raid = raids->GetCurrentRaid();
        return raid && raid->IsActive() && raid->Party() &&
               static_cast<int>(raid->Party()->AliveRaiders().size()) == heroes;
    };
    dungeon.Game().WaitUntil(arrived, "every hero to come in", 60);
    MeasureFrames(state, dungeon, {.allocs = 100, .drawCalls = 60});
    if (!arrived()) {
        state.SkipWithError("the raid ended, or lost heroes, while it was measured");
    }
}
BENCHMARK_CAPTURE(Raid, tracked, true)->Name("Frame/Raid")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(Raid, untracked, false)->Name("Frame/Raid/Untracked")->Unit(benchmark::kMillisecond)->Iterations(300);

/// Five raiders of the player's in another player's dungeon that holds a defender in every room, with the attack's
/// controls over it, from the moment all five have come in.
void Attack(benchmark::State& state) {
    Dungeon dungeon;
    auto* characters = game::ManagerCollection::Get<game::CharacterManager>().Get();
    std::vector<std::shared_ptr<game::Character>> raiders;
    JsonArray defenders;
    for (const auto& monster : characters->GetOwnedDefenders()) {
        if (static_cast<int>(defenders.size()) < Dungeon::ROOMS) {
            defenders.emplace_back(JsonObject{{"id", JsonValue(monster->Definition().ID())},
                                              {"lvl", JsonValue(8)},
                                              {"loc", JsonValue(0)},
                                              {"rm", JsonValue(static_cast<int>(defenders.size()))}});
        }
        if (raiders.size() < 5) {
            raiders.push_back(monster);
        }
    }
    const auto record = game::AppServer::UserState::Parse(JsonValue(
        JsonObject{{"lvl", JsonValue(10)}, {"dloc", JsonValue(0)}, {"mon", JsonValue(std::move(defenders))}}));
    auto setup = std::make_shared<game::PvPRaidSetup>();
    setup->NumberOfUnlockedRooms = Dungeon::ROOMS;
    setup->TimeLimit = 600;
    if (!game::PVPAttackRaidManager::LoadRemoteDungeonAndSelectRaidEnvironment(record, *setup)) {
        state.SkipWithError("the opponent's dungeon did not load");
        return;
    }
    auto* raids = game::ManagerCollection::Get<game::RaidManager>().Get();
    if (!raids->StartPvPRaid(setup, raiders, {})) {
        state.SkipWithError("the attack did not start");
        return;
    }
    dungeon.Play("wait 1");
    while (raids->SpawnNextPvPRaider()) {
    }
    const auto underWay = [raids] {
        const game::Raid* raid = raids->GetCurrentPvPRaid();
        return raid && raid->IsRaiding() && raid->Party() && raid->Party()->AliveRaiders().size() == 5;
    };
    dungeon.Game().WaitUntil(underWay, "every raider to come in", 60);
    state.counters["raiders"] = 5;
    MeasureFrames(state, dungeon, {.allocs = 100, .drawCalls = 60});
    // Raiders may fall in ten seconds of fighting; the attack itself must still be on.
    const game::Raid* raid = raids->GetCurrentPvPRaid();
    if (!raid || !raid->IsRaiding()) {
        state.SkipWithError("the attack ended while it was measured");
    }
}
BENCHMARK(Attack)->Name("Frame/Attack")->Unit(benchmark::kMillisecond)->Iterations(300);

/// Coming back after a year away: every room, timer and monster pays the year in one step.
void AwayYear(benchmark::State& state) {
    constexpr double YEAR = 365.0 * 24 * 3600;
    Dungeon dungeon;
    auto& profile = *game::Profile::Instance();
    double paid = 0;
    for ([[maybe_unused]] auto absence : state) {
        state.PauseTiming();
        dungeon.Game().Clock().Advance(YEAR);
        state.ResumeTiming();
        paid = profile.ApplyAwayEarnings().earnings;
    }
    if (!(paid > 0)) {
        state.SkipWithError("the year paid nothing");
    }
}
BENCHMARK(AwayYear)->Name("Away/Year")->Unit(benchmark::kMillisecond)->Iterations(20);

/// Where one frame's time went, from the engine's running totals.
struct FrameWork {
    double processor = 0; ///< The frame's processor time up to the draw list.
    double wall = 0;
    double building = 0; ///< The scene's tree, its components and what its loading set off.
    double layout = 0;
    double meshes = 0; ///< Glyphs included.
    double glyphs = 0;
    std::int64_t glyphCount = 0;
};

/// Runs one frame up to the draw list, and says where its time went.
FrameWork MeasuredFrame(Dungeon& dungeon, const engine::DrawList*& list) {
    const auto& times = engine::Global<engine::WorkTimes>();
    const engine::WorkTimes before = times;
    const auto start = Clock::now();
    const double processorAtStart = ThreadMilliseconds();
    list = &dungeon.Frame();
    const auto milliseconds = [](engine::WorkTimes::Clock::duration span) {
        return std::chrono::duration<double, std::milli>(span).count();
    };
    return {.processor = ThreadMilliseconds() - processorAtStart,
            .wall = MillisecondsSince(start),
            .building = milliseconds(times.buildingScenes - before.buildingScenes),
            .layout = milliseconds(times.layingOut - before.layingOut),
            .meshes = milliseconds(times.makingMeshes - before.makingMeshes),
            .glyphs = milliseconds(times.drawingGlyphs - before.drawingGlyphs),
            .glyphCount = times.glyphsDrawn - before.glyphsDrawn};
}

/// The screen that the popup cases draw each frame to, as the player's would be drawn, when there is a graphics device:
/// the pages of pictures that a popup brings are then decoded as they would be for the player.
class OffScreen {
public:
    /// Draws the dungeon twice, so that the dungeon itself and the making of the drawing context are paid before what
    /// is measured.
    void Warm(Dungeon& dungeon) const {
        for (int warm = 0; warm < 2 && m_device; ++warm) {
            Draw(dungeon.Frame());
        }
    }
    void Draw(const engine::DrawList& list) const {
        if (m_device) {
            m_device->DrawOffScreen(list, m_screen);
        }
    }
    bool Drawn() const { return m_device != nullptr; }

private:
    engine::IGraphicsDevice* m_device = engine::FindService<engine::IGraphicsDevice>();
    const engine::Texture m_screen{540, 960};
};

/// Opens every popup that the game will open in turn, each on the dungeon, and keeps the longest frame of the opening:
/// from the request through the load and the second and a half of its coming in. Each frame is drawn off screen too,
/// so that the pages of pictures that a popup brings are decoded as they would be for the player. Prints, for each
/// popup, its busiest frame and where that frame's time went.
void OpenPopups(benchmark::State& state) {
    constexpr int OPENING_FRAMES = 45;
    Dungeon dungeon;
    auto& scenes = *game::ManagerCollection::Get<game::SceneTransitionManager>();
    const OffScreen screen;
    screen.Warm(dungeon);
    double longest = 0;
    double longestUpToDrawing = 0;
    double longestProcessorTime = 0;
    int opened = 0;
    std::string slowest;
    std::string busiest;
    std::string refused;
    std::string breakdown;
    for ([[maybe_unused]] auto round : state) {
        for (const game::PopupType type : EnumValues<game::PopupType>()) {
            if (type == game::PopupType::None || type == game::PopupType::Debug) {
                continue;
            }
            try {
                if (scenes.ShowPopup(type) != game::SceneTransitionManager::ShowPopupResult::Shown) {
                    continue;
                }
                ++opened;
                FrameWork busiestFrame;
                int busiestIndex = 0;
                double longestWall = 0;
                for (int count = 0; scenes.IsLoadInProgress() || count < OPENING_FRAMES; ++count) {
                    const engine::DrawList* list = nullptr;
                    const FrameWork work = MeasuredFrame(dungeon, list);
                    longestUpToDrawing = std::max(longestUpToDrawing, work.wall);
                    longestWall = std::max(longestWall, work.wall);
                    if (work.processor > busiestFrame.processor) {
                        busiestFrame = work;
                        busiestIndex = count;
                    }
                    if (work.processor > longestProcessorTime) {
                        longestProcessorTime = work.processor;
                        busiest = ToString(type);
                    }
                    const auto drawStart = Clock::now();
                    screen.Draw(*list);
                    if (const double whole = work.wall + MillisecondsSince(drawStart); whole > longest) {
                        longest = whole;
                        slowest = ToString(type);
                    }
                }
                char row[160];
                std::snprintf(row, sizeof row, "%-28s %3d %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %5lld\n",
                              ToString(type).c_str(), busiestIndex, busiestFrame.processor, longestWall,
                              busiestFrame.building, busiestFrame.layout, busiestFrame.meshes, busiestFrame.glyphs,
                              static_cast<long long>(busiestFrame.glyphCount));
                breakdown += row;
            } catch (const drive::Failure&) {
                // Some popups belong to a moment, such as a conflict of saves, and refuse to open without one.
                refused += " " + ToString(type);
            }
            scenes.CloseEverything();
            dungeon.Play("wait 2");
        }
    }
    std::printf("%-28s %3s %7s %7s %7s %7s %7s %7s %5s\n%s", "popup: its busiest frame (ms)", "at", "cpu", "wall",
                "build", "layout", "meshes", "glyphs", "count", breakdown.c_str());
    state.counters["longest_ms"] = longest;
    state.counters["longest_without_drawing_ms"] = longestUpToDrawing;
    state.counters["longest_processor_ms"] = longestProcessorTime;
    state.counters["popups"] = opened;
    state.SetLabel("slowest " + slowest + (screen.Drawn() ? "" : ", not drawn") + ", busiest " + busiest +
                   (refused.empty() ? "" : "; refused" + refused));
}
BENCHMARK(OpenPopups)->Name("Popup/Open")->Unit(benchmark::kMillisecond)->Iterations(1);

/// Opens the monster collection from the dungeon again and again, as the bottom bar does, and keeps its longest frame
/// up to the draw list from the request to a second and a half after it has loaded, drawn off screen as above. The
/// first opening draws the glyphs of its texts, the later ones find them drawn. Prints where each of the first
/// opening's busy frames went.
void OpenCollection(benchmark::State& state) {
    constexpr int OPENING_FRAMES = 90;
    constexpr double BUSY_MS = 1.5;
    Dungeon dungeon;
    auto& scenes = *game::ManagerCollection::Get<game::SceneTransitionManager>();
    const OffScreen screen;
    screen.Warm(dungeon);
    double longestProcessorTime = 0;
    double firstProcessorTime = 0;
    double longestUpToDrawing = 0;
    std::string frames;
    bool first = true;
    for ([[maybe_unused]] auto round : state) {
        if (scenes.ShowPopup(game::PopupType::MonsterManagement) !=
            game::SceneTransitionManager::ShowPopupResult::Shown) {
            state.SkipWithError("the collection did not open");
            return;
        }
        for (int count = 0; scenes.IsLoadInProgress() || count < OPENING_FRAMES; ++count) {
            const engine::DrawList* list = nullptr;
            const FrameWork work = MeasuredFrame(dungeon, list);
            longestProcessorTime = std::max(longestProcessorTime, work.processor);
            longestUpToDrawing = std::max(longestUpToDrawing, work.wall);
            if (first) {
                firstProcessorTime = std::max(firstProcessorTime, work.processor);
            }
            if (first && work.processor > BUSY_MS) {
                char row[160];
                std::snprintf(row, sizeof row, "%-28d %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %5lld\n", count,
                              work.processor, work.wall, work.building, work.layout, work.meshes, work.glyphs,
                              static_cast<long long>(work.glyphCount));
                frames += row;
            }
            screen.Draw(*list);
        }
        first = false;
        scenes.CloseEverything();
        scenes.CloseSection();
        dungeon.Play("wait 2");
    }
    std::printf("%-28s %7s %7s %7s %7s %7s %7s %5s\n%s", "first opening: busy frames", "cpu", "wall", "build", "layout",
                "meshes", "glyphs", "count", frames.c_str());
    state.counters["longest_processor_ms"] = longestProcessorTime;
    state.counters["first_processor_ms"] = firstProcessorTime;
    state.counters["longest_without_drawing_ms"] = longestUpToDrawing;
    state.SetLabel(screen.Drawn() ? "drawn" : "not drawn");
}
BENCHMARK(OpenCollection)->Name("Popup/Collection")->Unit(benchmark::kMillisecond)->Iterations(5);

/// Opens the PvP hub from the dungeon again and again, as the raids button does for a player of a school, and keeps
/// its longest frame from the request to a second and a half after it has loaded, drawn off screen as above.
void OpenPvPHub(benchmark::State& state) {
    constexpr int OPENING_FRAMES = 45;
    Dungeon dungeon;
    dungeon.Play("unlock PvPRaids");
    if (const auto factions = game::FactionsManager::Instance()) {
        factions->SetFaction(game::Faction::Tiger);
    }
    auto& scenes = *game::ManagerCollection::Get<game::SceneTransitionManager>();
    const OffScreen screen;
    screen.Warm(dungeon);
    double longest = 0;
    double longestUpToDrawing = 0;
    double longestProcessorTime = 0;
    for ([[maybe_unused]] auto round : state) {
        if (scenes.ShowPopup(game::PopupType::PvPHub) != game::SceneTransitionManager::ShowPopupResult::Shown) {
            state.SkipWithError("the hub did not open");
            return;
        }
        for (int count = 0; scenes.IsLoadInProgress() || count < OPENING_FRAMES; ++count) {
            const auto start = Clock::now();
            const double processorAtStart = ThreadMilliseconds();
            const engine::DrawList& list = dungeon.Frame();
            longestUpToDrawing = std::max(longestUpToDrawing, MillisecondsSince(start));
            longestProcessorTime = std::max(longestProcessorTime, ThreadMilliseconds() - processorAtStart);
            screen.Draw(list);
            longest = std::max(longest, MillisecondsSince(start));
        }
        scenes.CloseEverything();
        scenes.CloseSection();
        dungeon.Play("wait 2");
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_without_drawing_ms"] = longestUpToDrawing;
    state.counters["longest_processor_ms"] = longestProcessorTime;
    state.SetLabel(screen.Drawn() ? "drawn" : "not drawn");
}
BENCHMARK(OpenPvPHub)->Name("Popup/PvPHub")->Unit(benchmark::kMillisecond)->Iterations(5);

/// Opens the attack picker's page of the hub, with every monster and card of the fullest dungeon to list, and keeps
/// the longest frame from the request to a second and a half after, drawn off screen as above.
void OpenRaiderPicker(benchmark::State& state) {
    constexpr int OPENING_FRAMES = 45;
    Dungeon dungeon;
    dungeon.Play("unlock PvPRaids");
    if (const auto factions = game::FactionsManager::Instance()) {
        factions->SetFaction(game::Faction::Tiger);
    }
    auto& scenes = *game::ManagerCollection::Get<game::SceneTransitionManager>();
    const OffScreen screen;
    double longest = 0;
    double longestUpToDrawing = 0;
    double longestProcessorTime = 0;
    for ([[maybe_unused]] auto round : state) {
        scenes.ShowPopup(game::PopupType::PvPHub);
        dungeon.Game().WaitUntil([&scenes] { return !scenes.IsLoadInProgress(); }, "the hub", 10);
        dungeon.Play("wait 1");
        auto* hub = dynamic_cast<game::PVPHubPopupNew*>(scenes.CurrentSection());
        if (!hub) {
            state.SkipWithError("the hub did not open");
            return;
        }
        hub->OpenPage(game::PVPHubPopupNew::PageType::AttackerPicker);
        for (int count = 0; count < OPENING_FRAMES; ++count) {
            const auto start = Clock::now();
            const double processorAtStart = ThreadMilliseconds();
            const engine::DrawList& list = dungeon.Frame();
            longestUpToDrawing = std::max(longestUpToDrawing, MillisecondsSince(start));
            longestProcessorTime = std::max(longestProcessorTime, ThreadMilliseconds() - processorAtStart);
            screen.Draw(list);
            longest = std::max(longest, MillisecondsSince(start));
        }
        scenes.CloseEverything();
        scenes.CloseSection();
        dungeon.Play("wait 2");
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_without_drawing_ms"] = longestUpToDrawing;
    state.counters["longest_processor_ms"] = longestProcessorTime;
    state.SetLabel(screen.Drawn() ? "drawn" : "not drawn");
}
BENCHMARK(OpenRaiderPicker)->Name("Popup/RaiderPicker")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vusk::bench

namespace vusk::bench {
namespace {

/// What the heap holds in use, and what of the program lies in memory, in megabytes.
struct Footprint {
    double heap = 0;
    double resident = 0;
};

Footprint FootprintNow() {
    const struct mallinfo2 heap = mallinfo2();
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    constexpr double MEGABYTE = 1024.0 * 1024;
    return {static_cast<double>(heap.uordblks + heap.hblkhd) / MEGABYTE,
            static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / MEGABYTE};
}

/// Eight hours of play at thirty frames a second, with the audits that come by themselves. What the first hour took
/// is the game's working set; the seven after it should add nothing.
void EightHours(benchmark::State& state) {
    constexpr int FRAMES_PER_HOUR = 3600 * 30;
    Dungeon dungeon;
    Footprint afterFirstHour;
    Footprint afterLastHour;
    for ([[maybe_unused]] auto run : state) {
        for (int hour = 1; hour <= 8; ++hour) {
            for (int frame = 0; frame < FRAMES_PER_HOUR; ++frame) {
                dungeon.Frame();
            }
            (hour == 1 ? afterFirstHour : afterLastHour) = FootprintNow();
        }
    }
    state.counters["heap_1h_mb"] = afterFirstHour.heap;
    state.counters["heap_8h_mb"] = afterLastHour.heap;
    state.counters["resident_1h_mb"] = afterFirstHour.resident;
    state.counters["resident_8h_mb"] = afterLastHour.resident;
}
BENCHMARK(EightHours)->Name("Memory/EightHours")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vusk::bench
