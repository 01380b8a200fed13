/*
 * Runs small coroutines on an owner component and reads from one string, m_said, when each went on
 * and when it was let go. A word is added after a wait, and a dot when a routine's locals are
 * released, so the string shows the order of both. Frames are stepped by hand, which makes the
 * length of a wait countable.
 */
#include "base/ScopeExit.h"
#include "engine/Time.h"
#include "engine/routine/Operation.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::engine {
namespace {

struct Owner final : Component {};

class RoutineTest : public test::EngineTest {
protected:
    Routine WaitThenSay(Wait wait, std::string word) {
        // The dot comes whether the routine finishes, throws or is stopped. One that finishes
        // leaves "word.", one that is stopped leaves only the dot.
        const ScopeExit guard([this] { m_said += "."; });
        co_await std::move(wait);
        m_said += word;
    }

    template <class Awaitable>
    Routine AwaitThenSay(Awaitable awaitable, std::string word) {
        co_await std::move(awaitable);
        m_said += word;
    }

    Routine DoThenSay(std::function<void()> deed) {
        const ScopeExit guard([this] { m_said += "."; });
        // The deed has to wait a frame, so that StartRoutine has returned and the caller's handle
        // is set when the deed uses it.
        co_await NextFrame();
        deed();
        m_said += "did";
        // This condition costs no frame, but it is a wait, and so the point where a routine
        // stopped by its own deed ends. "did" is still said then, "more" is not.
        co_await Until([] { return true; });
        m_said += "more";
    }

    // Members of this class are destroyed before those of the base. The engine has to go first,
    // because guards of routines that it still holds write to m_said.
    ~RoutineTest() override { m_engine.reset(); }

    std::string m_said;
    Component& m_owner = Node::Create("Owner").AddComponent<Owner>();
};

TEST_F(RoutineTest, EachWaitLastsAsLongAsItSays) {
    // At half speed a second of game time takes twice the frames of a real one: 60 against 30.
    Time::SetScale(0.5f);
    const std::pair<Wait, int> cases[] = {
        {Until([] { return true; }), 0},
        {NextFrame(), 1},
        {EndOfFrame(), 1},
        {Seconds(0), 1},
        {RealSeconds(1), 30},
        {Seconds(1), 60},
    };
    for (const auto& [wait, expectedFrames] : cases) {
        const RoutineHandle handle = m_owner.StartRoutine(WaitThenSay(wait, ""));
        int frames = 0;
        // The limit of 100 turns a wait that never ends into a failed comparison.
        for (; handle.IsRunning() && frames < 100; ++frames) {
            Frames();
        }
        EXPECT_EQ(frames, expectedFrames);
    }
}

TEST_F(RoutineTest, AWaitBegunEarlyInAFrameDoesNotEndInIt) {
    m_engine->Post([this] {
        m_owner.StartRoutine(WaitThenSay(NextFrame(), "next"));
        m_owner.StartRoutine(WaitThenSay(EndOfFrame(), "end"));
    });
    Frames();
    EXPECT_EQ(m_said, "end.");
    Frames();
    EXPECT_EQ(m_said, "end.next.");
}

TEST_F(RoutineTest, WaitsForOperationsHandlesAndCallees) {
    const auto operation = std::make_shared<Operation>();
    // The inner routine is the callee of the outer one, and a third waits for the outer one's
    // handle. All three go on within one frame once the operation completes.
    const RoutineHandle first = m_owner.StartRoutine(AwaitThenSay(AwaitThenSay(operation, "a"), "b"));
    m_owner.StartRoutine(AwaitThenSay(first, "c"));
    Frames(3);
    EXPECT_EQ(m_said, "");
    operation->Complete();
    Frames();
    EXPECT_EQ(m_said, "abc");
}

// A routine that waits for something which a routine further down the list brings about goes on within the same
// frame, before drawing: the waiter is first in the list, the one that sets the flag second.
TEST_F(RoutineTest, AConditionMetLaterInAFrameIsSeenInThatFrame) {
    bool loaded = false;
    m_owner.StartRoutine(AwaitThenSay(Until([&loaded] { return loaded; }), "filled"));
    m_owner.StartRoutine(DoThenSay([&loaded] { loaded = true; }));
    Frames();
    EXPECT_EQ(m_said, "didmore.filled");
}

// Between frames a reply that has come in lets the routines waiting for it go on at once, also those that began to
// wait in the frame just run; what waits for a frame or for time stays, no frame passes, and a paused game takes
// nothing in.
TEST_F(RoutineTest, RepliesTakenInBetweenFramesResumeOnlyTheConditionsTheyMeet) {
    const auto reply = std::make_shared<Operation>();
    bool answered = false;
    m_engine->Post([&] {
        m_owner.StartRoutine(AwaitThenSay(AwaitThenSay(reply, "read"), "+next"));
        m_owner.StartRoutine(WaitThenSay(Until([&answered] { return answered; }), "answered"));
        m_owner.StartRoutine(WaitThenSay(NextFrame(), "frame"));
        m_owner.StartRoutine(WaitThenSay(Seconds(0), "time"));
    });
    Frames();
    // As a request manager does: the transfer's reply completes the operation.
    m_engine->OnRepliesArrived.Add(this, [&] { reply->Complete(); });
    // Frame and time are kept to show below that taking in replies advances neither.
    const std::int64_t frame = Time::Frame();
    const double now = Time::Now();

    m_engine->SetPaused(true);
    m_engine->TakeReplies();
    EXPECT_EQ(m_said, "");
    m_engine->SetPaused(false);

    m_engine->TakeReplies();
    EXPECT_EQ(m_said, "read+next");
    // No reply brings this about. Taking in replies tests the waiting conditions anew, whatever
    // made them true.
    answered = true;
    m_engine->TakeReplies();
    EXPECT_EQ(m_said, "read+nextanswered.");
    EXPECT_EQ(Time::Frame(), frame);
    EXPECT_EQ(Time::Now(), now);
    Frames();
    EXPECT_EQ(m_said, "read+nextanswered.frame.time.");
}

TEST_F(RoutineTest, OneStoppedFromInsideRunsToItsNextWaitAndReleasesItsLocals) {
    RoutineHandle handle;
    // Deactivating comes last because it leaves the node inactive, and on such a node no further
    // routine would start.
    const std::function<void()> ways[] = {[&] { handle.Stop(); }, [&] { m_owner.GetNode().SetActive(false); }};
    for (const auto& stop : ways) {
        m_said.clear();
        handle = m_owner.StartRoutine(AwaitThenSay(DoThenSay(stop), "caller"));
        Frames(2);
        EXPECT_EQ(m_said, "did.");
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(RoutineTest, OutlastsDisablingButNotItsOwner) {
    m_owner.StartRoutine(WaitThenSay(NextFrame(), "soon"));
    m_owner.StartRoutine(WaitThenSay(Seconds(1), "never"));
    m_owner.SetEnabled(false);
    m_owner.Destroy();
    RunFor(2);
    // The owner lives until the end of the frame, so the first routine still speaks. The second is
    // dropped with the owner and leaves only its dot.
    EXPECT_EQ(m_said, "soon..");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnRoutine) {
    const auto fail = []() -> bool { throw std::runtime_error("ouch"); };
    m_owner.StartRoutine(AwaitThenSay(DoThenSay(fail), "caller"));
    // The condition is tested as soon as the routine starts, in frame 0. The check of the frame
    // puts the exception off until a frame runs.
    m_owner.StartRoutine(WaitThenSay(Until([&] { return Time::Frame() > 0 && fail(); }), "tester"));
    m_owner.StartRoutine(WaitThenSay(NextFrame(), "other"));
    Frames(2);
    // The dots are those of the two that failed. "caller" is missing because the exception passes
    // through the routine that awaits the failing one.
    EXPECT_EQ(m_said, "..other.");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("ouch"), testing::HasSubstr("ouch")));
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveNode) {
    m_owner.GetNode().SetActive(false);
    EXPECT_FALSE(m_owner.StartRoutine(AwaitThenSay(RoutineHandle(), "ran")).IsRunning());
    EXPECT_EQ(m_said, "");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

} // namespace
} // namespace vusk::engine
