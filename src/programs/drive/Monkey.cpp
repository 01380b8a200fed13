#include "programs/drive/Monkey.h"

#include "base/Format.h"
#include "base/Random.h"
#include "base/ScopeExit.h"
#include "base/Strings.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/render/Screen.h"
#include "programs/drive/Driver.h"

#include <bit>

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

    std::string LastSteps() const { return Join(m_lastSteps, "\n  "); }

private:
    static constexpr std::size_t REMEMBERED_STEPS = 8;

    void TapSomething() {
        const std::vector<ScreenItem> items = Tappables();
        if (items.empty()) {
            TapAnywhere();
            return;
        }
        const Node& node = *items[m_dice.Range(0, static_cast<int>(items.size()))].node;
        Note("tap " + node.Path());
        m_driver.TapAt(TapPointOf(node).value());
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
    Random m_dice;
    std::vector<std::string> m_lastSteps;
};

} // namespace

void RunMonkey(Driver& driver, int steps) {
    driver.SetDeclinesToQuit(true);
    const ScopeExit allowQuitting([&driver] { driver.SetDeclinesToQuit(false); });
    Monkey monkey(driver);
    for (int step = 1; step <= steps; ++step) {
        try {
            monkey.Step();
        } catch (const Failure& failure) {
            throw Failure(Format("{0}\nat step {1} of the monkey, whose last steps were:\n  {2}", failure.what(), step,
                                 monkey.LastSteps()));
        }
    }
}

} // namespace vusk::drive
