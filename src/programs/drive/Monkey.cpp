#include "programs/drive/Monkey.h"

#include "base/Format.h"
#include "base/Random.h"
#include "base/ScopeExit.h"
#include "base/Strings.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/render/Screen.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/social/AlertWindow.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "programs/drive/Driver.h"

#include <algorithm>
#include <bit>
#include <ostream>

namespace vusk::drive {

using namespace engine;

namespace {

class Monkey {
public:
    explicit Monkey(Driver& driver)
        : m_driver(driver),
          m_dice(driver.Options().seed ^ std::bit_cast<std::uint64_t>(driver.Clock().UnixSeconds())) {}

    void Step() {
        const int percentile = m_dice.Range(0, 100);
        if (percentile < 58) {
            TapSomething();
        } else if (percentile < 70) {
            TapAnywhere();
        } else if (percentile < 82) {
            Drag();
        } else if (percentile < 90) {
            Note("back");
            m_driver.Back();
        } else if (percentile < 98) {
            Wait();
        } else {
            GoAway();
        }
        // Sometimes too soon for an animation to have ended, which is where faults hide.
        m_driver.Frames(m_dice.Range(0, 12));
    }

    /// Presses the back key, a second apart, until the dungeon shows with nothing over it, then makes sure that it
    /// listens to the player. Whatever the monkey did must never leave the player stuck. A scene played by itself has
    /// no dungeon to come back to.
    void ComeHome() {
        if (!m_playsTheGame) {
            return;
        }
        for (int press = 0; !IsHome(); ++press) {
            if (press == MOST_BACK_PRESSES) {
                throw Failure(Format("the back key did not lead to the dungeon in {0} presses; {1}", press, Where()));
            }
            m_driver.Back();
            m_driver.Wait(1);
        }
        const auto input = game::ManagerCollection::Get<game::InputManager>();
        if (!input || !input->IsEnabled()) {
            throw Failure(Format("the dungeon ignores taps, because of {0}",
                                 input ? ToString(input->DisabledFlags()) : std::string("a missing input manager")));
        }
    }

    std::string LastSteps() const { return Join(m_lastSteps, "\n  "); }

private:
    /// Enough to see how the monkey got where it stopped; the end check's own presses are not among them.
    static constexpr std::size_t REMEMBERED_STEPS = 30;
    /// Enough to take down the deepest stack of popups, and to sit out an opening or a closing.
    static constexpr int MOST_BACK_PRESSES = 20;

    /// An advert or a purchase darkens the screen while it lasts.
    static std::optional<game::DarkenatorFlag> Darkening() {
        const auto darkness = game::ManagerCollection::Get<game::FullScreenDarkenator>();
        if (darkness && (darkness->IsDarkenatorEnabled() || darkness->IsSpinnerEnabled())) {
            return darkness->HeldReasons();
        }
        return std::nullopt;
    }

    static bool IsHome() {
        const auto scenes = game::ManagerCollection::Get<game::SceneTransitionManager>();
        return scenes && !scenes->IsLoadInProgress() && !scenes->IsPopupVisible() &&
               scenes->CurrentSectionType() == game::PopupType::None &&
               scenes->CurrentScreenType() == game::ScreenType::Game && !Darkening() &&
               !game::DeviceScreen::IsAnyShown();
    }

    static std::string Where() {
        const auto scenes = game::ManagerCollection::Get<game::SceneTransitionManager>();
        if (!scenes) {
            return "there are no scenes";
        }
        const std::vector<std::string> popups = scenes->PopupStack();
        const auto darkening = Darkening();
        const auto input = game::ManagerCollection::Get<game::InputManager>();
        const auto adverts = game::ManagerCollection::Get<game::AdvertisingManager>();
        return Format("the screen is {0}, the section {1}, the popups {2}{3}{4}{5}{6}{7}", scenes->CurrentScreenName(),
                      ToString(scenes->CurrentSectionType()), popups.empty() ? "none" : Join(popups, " "),
                      scenes->IsLoadInProgress() ? ", a load is under way" : "",
                      darkening ? ", the screen is darkened for " + ToString(*darkening) : "",
                      input && !input->IsEnabled() ? ", taps are off for " + ToString(input->DisabledFlags()) : "",
                      adverts && adverts->IsPlaying() ? ", a video plays" : "",
                      game::DeviceScreen::IsAnyShown() ? ", a screen of the device's covers the game" : "");
    }

    /// Draws among the nodes that take taps until one can be reached, which picks evenly among the reachable ones
    /// without looking for a point on every node of the screen.
    void TapSomething() {
        std::vector<Node*> nodes = TapCandidates();
        while (!nodes.empty()) {
            const auto drawn = nodes.begin() + m_dice.Range(0, static_cast<int>(nodes.size()));
            if (const std::optional<Vec2> point = TapPointOf(**drawn)) {
                Note("tap " + (*drawn)->Path());
                m_driver.TapAt(*point);
                return;
            }
            std::iter_swap(drawn, nodes.end() - 1);
            nodes.pop_back();
        }
        TapAnywhere();
    }

    void TapAnywhere() {
        const Vec2 point = AnyPoint();
        Note("tap " + Written(point));
        m_driver.TapAt(point);
    }

    void Drag() {
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        Note("drag " + Written(from) + " " + Written(to));
        m_driver.Drag(from, to, m_dice.Range(0.1f, 0.6f));
    }

    void Wait() {
        const int seconds = m_dice.Range(1, 6);
        Note(Format("wait {0}", seconds));
        m_driver.Wait(seconds);
    }

    /// From a second to a few days.
    void GoAway() {
        const int seconds = 1 << m_dice.Range(0, 19);
        Note(Format("away {0}", seconds));
        m_driver.Away(seconds);
    }

    Vec2 AnyPoint() {
        return {static_cast<float>(m_dice.Range(0, Screen::Width())),
                static_cast<float>(m_dice.Range(0, Screen::Height()))};
    }

    static std::string Written(Vec2 point) { return Format("{0} {1}", point.x, Screen::Size().y - point.y); }

    void Note(std::string step) {
        if (m_lastSteps.size() == REMEMBERED_STEPS) {
            m_lastSteps.erase(m_lastSteps.begin());
        }
        m_lastSteps.push_back(std::move(step));
    }

    Driver& m_driver;
    const bool m_playsTheGame = game::ManagerCollection::Get<game::SceneTransitionManager>() != nullptr;
    Random m_dice;
    std::vector<std::string> m_lastSteps;
};

} // namespace

void RunMonkey(Driver& driver, int steps, std::ostream& out) {
    driver.SetDeclinesToQuit(true);
    const ScopeExit allowQuitting([&driver] { driver.SetDeclinesToQuit(false); });
    Monkey monkey(driver);
    const auto failedAt = [&monkey](const Failure& failure, std::string_view when) {
        return Failure(
            Format("{0}\n{1} of the monkey, whose last steps were:\n  {2}", failure.what(), when, monkey.LastSteps()));
    };
    for (int step = 1; step <= steps; ++step) {
        try {
            monkey.Step();
        } catch (const Failure& failure) {
            throw failedAt(failure, Format("at step {0}", step));
        }
        if (step % PROGRESS_STEPS == 0) {
            out << "monkey: " << step << " of " << steps << " steps" << std::endl;
        }
    }
    try {
        monkey.ComeHome();
    } catch (const Failure& failure) {
        throw failedAt(failure, "after the last step");
    }
}

} // namespace vusk::drive
