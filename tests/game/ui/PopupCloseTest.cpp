/*
 * Checks how popups leave the stack: after a closing animation, at once without one, from under a
 * newer popup, and around loads that succeed or fail. The fixture's constructor writes the scene
 * files, and a test then calls Create or CreateWithBrokenRecords before it opens a view. After
 * that it steps frames or time and compares the stack, the hook log and the errors with what is
 * expected.
 */
#include "game/ui/PopupTest.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum PopupType;

/// A popup that takes 0.12 seconds to leave once told to.
constexpr const char* ANIMATED = R"(
Canvas: {}
Animator:
  controller:
    parameters: {Open: trigger, Close: trigger}
    states:
      Opening: {length: 0.26, on: {Close: Closing}}
      Closing: {length: 0.12, tracks: {.: {scale: [1, 0.8]}}, behaviours: [AnimationStateComplete]}
LoggingPopup: {popAnimator: .}
)";

struct Waiter final : engine::Component {};

class PopupCloseTest : public PopupTest {
protected:
    // The base constructor has already written a plain scene A, so this write replaces it:
    // Prestige is the animated popup here, while B and C still close without an animator.
    PopupCloseTest() {
        m_engine->Types().Add<Waiter>();
        Write("scenes/test/A.yaml", ANIMATED);
        Write("scenes/test/Broken.yaml", "Canvas: {}\nLoggingPopup: {throws: true}\n");
    }

    // ThankYou and EventHub name a scene that is written nowhere, so their loads fail. The scene
    // of RateGame does load, but each hook of its popup throws.
    void CreateWithBrokenRecords() {
        Create(R"(
        - {name: Missing, type: ThankYou}
        - {name: Broken, type: RateGame})",
               R"(
        - {name: Missing, type: EventHub})");
    }

    /// Waits on a view as a caller would, and tells whether the wait is over.
    bool Waiting(Popup& popup) {
        if (!m_waiter) {
            m_waiter = &engine::Node::Create("Waiter").AddComponent<Waiter>();
        }
        // The flag keeps a finished wait from being started a second time. Only the call that
        // starts the wait uses the popup; later ones just read the handle, so the first call must
        // come while the view is open.
        if (!m_wait.IsRunning() && !m_started) {
            m_started = true;
            m_wait = m_waiter->StartRoutine(popup.WaitForClose());
        }
        return m_wait.IsRunning();
    }

    engine::Component* m_waiter = nullptr;
    engine::RoutineHandle m_wait;
    bool m_started = false;
};

TEST_F(PopupCloseTest, AnAnimatedPopupLeavesWhenItsCloseStateEnds) {
    Create();
    Open(Prestige);
    Popup& popup = *m_scenes->CurrentPopup();
    EXPECT_TRUE(Waiting(popup));
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(popup.CurrentState(), Popup::State::Closing);
    // Two frames are shorter than the 0.12 seconds of the Closing state, so the popup is still
    // stacked; the 0.2 seconds run below outlast it.
    Frames(2);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
    EXPECT_TRUE(Waiting(popup));
    RunFor(0.2);
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());
    EXPECT_FALSE(Waiting(popup));
}

TEST_F(PopupCloseTest, ASecondCloseOrAPopupWithoutAnimatorFinishesAtOnce) {
    Create();
    Open(Prestige);
    m_scenes->CurrentPopup()->Close();
    // No frame runs between the two calls: the second one finds the popup already closing and ends
    // it without waiting for the animation.
    m_scenes->CurrentPopup()->Close();
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());

    Open(Mission);
    Popup& plain = *m_scenes->CurrentPopup();
    EXPECT_TRUE(Waiting(plain));
    plain.Close();
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());
    // The stack is emptied inside Close, but the waiting routine goes on only when a frame runs.
    Frames();
    EXPECT_FALSE(Waiting(plain));
}

TEST_F(PopupCloseTest, OnlyTheTopViewMayClose) {
    Create();
    Open(Mission);
    Popup* below = m_scenes->CurrentPopup();
    Open(Settings);
    below->Close();
    EXPECT_TRUE(below->IsOpen());
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("B", "C"));
}

TEST_F(PopupCloseTest, APopupThatFinishesClosingUnderANewerOneIsTakenAway) {
    Create();
    Open(Prestige);
    m_scenes->CurrentPopup()->Close();
    // Opening takes two frames, less than the closing animation, so A is still on its way out when
    // B lands on top of it.
    Open(Mission);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A", "B"));
    TakeLog();
    RunFor(0.2);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("B"));
    // B was the top all along, so it must hear neither a focus nor a regained hook when A goes
    // from beneath it.
    EXPECT_THAT(TakeLog(), ElementsAre("closed Prestige"));
    EXPECT_EQ(m_scenes->CurrentPopUpName(), "B");
}

TEST_F(PopupCloseTest, APopupThatFinishesClosingDuringALoadIsTakenAwayAfterIt) {
    Create();
    Open(Mission);
    Popup& closing = *m_scenes->CurrentPopup();
    m_scenes->ShowPopup(Settings);
    closing.CloseNow();
    // A view that closes while a load runs keeps its place until that load is over, which takes
    // the two frames below.
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("B"));
    Frames(2);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("C"));
    EXPECT_FALSE(m_scenes->IsLoadInProgress());
}

TEST_F(PopupCloseTest, APopupThatFinishesClosingDuringALoadThatFailsIsTakenAwayToo) {
    CreateWithBrokenRecords();
    Open(Mission);
    m_scenes->ShowPopup(ThankYou);
    m_scenes->CurrentPopup()->CloseNow();
    Frames(2);
    TakeErrors();
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());
}

TEST_F(PopupCloseTest, AFailedLoadLeavesTheStackWorkingAndInputOn) {
    CreateWithBrokenRecords();
    m_scenes->ShowPopup(ThankYou);
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no scene Missing"), HasSubstr("Reminder")));
    EXPECT_FALSE(m_scenes->IsLoadInProgress());
    EXPECT_TRUE(Input().IsEnabled());
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());

    // A section's overlay comes down again too.
    m_scenes->ShowPopup(EventHub);
    Frames(2);
    TakeErrors();
    EXPECT_FALSE(m_scenes->IsSwitchingSection());
    EXPECT_TRUE(Input().IsEnabled());
    // A running load makes ShowPopup refuse, so Shown also proves that both failed loads gave up
    // their hold.
    EXPECT_EQ(Open(Prestige), SceneTransitionManager::ShowPopupResult::Shown);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
}

TEST_F(PopupCloseTest, AHookThatThrowsStopsOnlyItself) {
    CreateWithBrokenRecords();
    Open(RateGame);
    // The focused and the loaded hook each throw once. The log below still has both, as a hook is
    // noted before it throws, and the shown event still fires between them.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a hook that fails"), HasSubstr("a hook that fails")));
    EXPECT_THAT(TakeLog(), ElementsAre("Broken focused", "shown RateGame", "Broken loaded"));
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("Broken"));
    EXPECT_FALSE(m_scenes->IsLoadInProgress());
    EXPECT_TRUE(Input().IsEnabled());
    EXPECT_EQ(Open(Mission), SceneTransitionManager::ShowPopupResult::Shown);
    // Broken loses the top to Mission, and its unfocused hook throws as well.
    TakeErrors();
}

} // namespace
} // namespace vusk::game
