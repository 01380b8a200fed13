/*
 * Drives PhoneLife with made-up moments and compares the callbacks a component hears, each stamped
 * with the calendar time it sees at that point. In a Moment the first number is the calendar; the
 * tests advance the other two separately, so a sleep, a freeze and a changed calendar can be told
 * apart.
 */
#include "desktop/window/PhoneLife.h"

#include "base/Format.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace vusk::desktop {
namespace {

/// Notes what it hears, and the calendar's time when it does.
class Listener final : public engine::Component {
public:
    void OnUpdate() override { Note(Format("frame({0:F1})", engine::Time::UnscaledDelta())); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool isPaused) override { Note(isPaused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

    std::string heard;

private:
    void Note(const std::string& what) {
        heard += Format("{0}@{1} ", what, engine::Service<engine::IClock>().UnixSeconds());
    }
};

class PhoneLifeTest : public test::EngineTest {
protected:
    PhoneLifeTest() { m_engine->Provide<engine::IClock>(m_systemClock); }

    std::string Advance(Moment now, bool isMinimised = false) {
        m_life.Advance(now, isMinimised);
        // Taking the text empties it, so a test sees just what this one step caused.
        return std::exchange(m_listener->heard, {});
    }

    std::shared_ptr<SystemClock> m_systemClock = std::make_shared<SystemClock>(Moment{100, 0, 0});
    PhoneLife m_life{*m_engine, *m_systemClock};
    engine::Pin<Listener> m_listener = &engine::Node::Create("Listener").AddComponent<Listener>();
};

TEST_F(PhoneLifeTest, NoFramesRunWhileMinimised) {
    EXPECT_EQ(Advance({101, 1, 0}), "frame(1.0)@101 ");
    EXPECT_EQ(Advance({102, 2, 0}, true), "blur@102 pause@102 ");
    EXPECT_EQ(Advance({900, 3, 797}, true), "");
    // The time away is not made up for: the first frame back has a delta of 0.
    EXPECT_EQ(Advance({905, 8, 797}), "focus@905 resume@905 frame(0.0)@905 ");
}

TEST_F(PhoneLifeTest, ASleepOrAFreezeIsAnAbsenceThatBeganAtTheLastFrame) {
    // Blur and pause must go out before the clock moves on, or they would be stamped 701 instead
    // of 100.
    EXPECT_EQ(Advance({701, 1, 600}), "blur@100 pause@100 focus@701 resume@701 frame(0.0)@701 ");
    // Here the second number jumps by 100 while the third stands still, which counts as an absence
    // too.
    EXPECT_EQ(Advance({801, 101, 600}), "blur@701 pause@701 focus@801 resume@801 frame(0.0)@801 ");

    m_life.Quit({902, 102, 700});
    // Quitting after a gap reports the absence but no return from it.
    EXPECT_EQ(m_listener->heard, "blur@801 pause@801 quit@902 ");
}

TEST_F(PhoneLifeTest, SettingTheCalendarIsNoAbsence) {
    EXPECT_EQ(Advance({5000, 1, 0}), "frame(1.0)@5000 ");
    EXPECT_EQ(Advance({50, 2, 0}), "frame(1.0)@50 ");
}

} // namespace
} // namespace vusk::desktop
