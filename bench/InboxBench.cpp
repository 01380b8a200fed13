#include "Dungeon.h"

#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/inbox/views/InboxTab.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/settings/SettingsPopup.h"

#include <benchmark/benchmark.h>

#include <time.h>

// The inbox tab of a player with a long inbox.

namespace vusk::bench {
namespace {

constexpr int MESSAGES = 500;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A full dungeon whose inbox holds 500 gifts, a tenth of them with a timer, and the settings open on their first tab.
game::SettingsPopup& SettingsWithLongInbox(Dungeon& dungeon) {
    auto& inbox = *game::ManagerCollection::Get<game::InboxManager>();
    for (int index = 0; index < MESSAGES; ++index) {
        game::InboxData data{{"title", JsonValue(Format("Gift {0}", index))},
                             {"text", JsonValue("A little something from the goblins of the post.")},
                             {"PremiumCurrency", JsonValue(1)}};
        if (index % 10 == 0) {
            data["ShowTimer"] = JsonValue("Yes");
        }
        auto message = std::make_shared<game::ClientOnlyInboxMessage>(
            game::InboxManagerHelpers::NewGuid(), game::InboxMessageType::CustomerSupport, -1, std::move(data));
        message->SetExpiryDate(game::ZVKTime::UtcNow() + TimeSpan::FromDays(3));
        inbox.AddClientOnlyMessage(std::move(message));
    }
    dungeon.Play("open Settings\nwait 1");
    return *game::ManagerCollection::Get<game::SceneTransitionManager>()->GetCurrentPopup<game::SettingsPopup>();
}

/// Switching to the inbox tab, which lists and marks seen all 500, and the frames after it until its rows are filled:
/// the longest of them, in processor time.
void OpenInbox(benchmark::State& state) {
    Dungeon dungeon;
    game::SettingsPopup& settings = SettingsWithLongInbox(dungeon);
    double longest = 0;
    for ([[maybe_unused]] auto round : state) {
        settings.ShowTab(0);
        dungeon.Frame();
        const double start = ThreadMilliseconds();
        settings.ShowTab(1);
        const double switched = ThreadMilliseconds() - start;
        double frame = 0;
        for (int count = 0; count < 3; ++count) {
            const double before = ThreadMilliseconds();
            dungeon.Frame();
            frame = std::max(frame, ThreadMilliseconds() - before);
        }
        longest = std::max(longest, switched + frame);
    }
    state.counters["longest_processor_ms"] = longest;
    if (longest >= 16) {
        state.SkipWithError(Format("the inbox took {0} ms to open", longest).c_str());
    }
}
BENCHMARK(OpenInbox)->Name("Inbox/Open500")->Unit(benchmark::kMillisecond)->Iterations(20);

/// One frame of the open inbox coasting through its 500 rows.
void ScrollInbox(benchmark::State& state) {
    Dungeon dungeon;
    game::SettingsPopup& settings = SettingsWithLongInbox(dungeon);
    settings.ShowTab(1);
    dungeon.Frame();
    auto* tab = settings.GetNode().GetComponentInChildren<game::InboxTab>();
    auto* scroll = tab ? tab->GetNode().GetComponentInChildren<game::SproingyScrollRect>() : nullptr;
    if (!scroll) {
        state.SkipWithError("no inbox list");
        return;
    }
    double longest = 0;
    for ([[maybe_unused]] auto frame : state) {
        if (scroll->VerticalNormalizedPosition() < 0.05f) {
            scroll->SetVerticalNormalizedPosition(1);
        }
        scroll->SetVelocity({0, 3000});
        const double before = ThreadMilliseconds();
        dungeon.Frame();
        longest = std::max(longest, ThreadMilliseconds() - before);
    }
    state.counters["longest_processor_ms"] = longest;
}
BENCHMARK(ScrollInbox)->Name("Inbox/Scroll500")->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace vusk::bench
