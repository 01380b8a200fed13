/*
 * Probes write every callback they get into one shared diary, and the tests compare its text with
 * the expected order. Hooks let a test act in the middle of a callback, for instance hide a node
 * while it wakes. Heard() returns the text and clears it, so each check covers what happened since
 * the one before. Scene files are written by the test itself and loaded through Scenes, which
 * finishes a load in a later frame.
 */
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct Diary {
    std::string text;
};

// It is no Component, so that searches, Ref and Pin can be tried with a plain interface.
struct IAnswer {
    virtual ~IAnswer() = default;
    virtual int Answer() const = 0;
};

class Probe final : public Component, public IAnswer {
public:
    // Under this name a posted message reaches Hear, as the test of scene loading does with
    // "hello".
    static void Describe(Type<Probe>& type) { type.Action("Hear", &Probe::Hear); }

    int Answer() const override { return answer; }

    int answer = 42;
    std::map<std::string, std::function<void()>> hooks;

private:
    void Hear(const std::string& what) {
        // The entry is written before the hook runs, so a callback whose hook throws is still in
        // the diary.
        Global<Diary>().text += Name() + "." + what + " ";
        if (hooks.contains(what)) {
            hooks[what]();
        }
    }
    void OnCreate() override { Hear("create"); }
    void OnEnable() override { Hear("enable"); }
    void OnStart() override { Hear("start"); }
    void OnUpdate() override { Hear("update"); }
    void OnLateUpdate() override { Hear("late"); }
    void OnDisable() override { Hear("disable"); }
    void OnDestroy() override { Hear("destroy"); }
    void OnApplicationFocus(bool) override { Hear("focus"); }
    void OnApplicationPause(bool) override { Hear("pause"); }
    void OnApplicationQuit() override { Hear("quit"); }
};

class SceneTest : public test::EngineTest {
protected:
    SceneTest() { m_engine->Types().Add<Probe>(); }

    static std::string Heard() { return std::exchange(Global<Diary>().text, {}); }
    Node& SpawnPair() { return Spawn("{name: a, Probe: {}, children: {b: {Probe: {}}}}"); }
};

TEST_F(SceneTest, CallbacksComeInOrder) {
    Node& a = SpawnPair();
    // Each node is created and enabled before its child is. Starting waits for the first frame.
    EXPECT_EQ(Heard(), "a.create a.enable b.create b.enable ");
    Frames();
    EXPECT_EQ(Heard(), "a.start b.start a.update b.update a.late b.late ");

    a.Child(0).SetActive(false);
    // Destroying takes effect at the end of the next frame, so a is still updated once. Switching
    // a node off works at once, and b is therefore not disabled a second time.
    a.Destroy();
    EXPECT_EQ(Heard(), "b.disable ");
    Frames();
    EXPECT_EQ(Heard(), "a.update a.late a.disable a.destroy b.destroy ");
}

TEST_F(SceneTest, AnInactiveCopySleepsUntilActivatedAndADisabledComponentIsOnlyCreated) {
    Node& a = Spawn("{name: a, active: false, Probe: {enabled: false}}");
    Frames();
    EXPECT_EQ(Heard(), "");
    a.SetActive(true);
    Frames();
    // Activating the node creates the component, but a disabled one is neither enabled nor
    // started.
    EXPECT_EQ(Heard(), "a.create ");
}

TEST_F(SceneTest, ANodeThatHidesItselfWhileWakingKeepsItsChildrenAsleep) {
    Node& a = Spawn("{name: a, active: false, Probe: {}, children: {b: {Probe: {}}}}");
    // The node is spawned inactive so that the hook is in place before create is called. Hiding
    // itself there spares a its enable and b even its create.
    a.GetComponent<Probe>()->hooks["create"] = [&] { a.SetActive(false); };
    a.SetActive(true);
    Frames();
    EXPECT_EQ(Heard(), "a.create ");
}

TEST_F(SceneTest, AnExceptionStopsAtItsCallback) {
    SpawnPair().GetComponent<Probe>()->hooks["update"] = [] { throw std::runtime_error("ouch"); };
    Frames();
    // The exception ends a's update only; b still gets its own in the same frame.
    EXPECT_THAT(Heard(), HasSubstr("b.update"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ouch (in Probe::OnUpdate at a)")));
}

TEST_F(SceneTest, AStaleRefThrowsAndAPinStaysReadable) {
    Node& a = SpawnPair();
    const Ref<IAnswer> ref = a.Child(0).GetComponent<IAnswer>();
    const Pin<IAnswer> pin = ref;
    const Pin<Probe> probe = a.GetComponent<Probe>();
    // The parent hears destroy before the child does, so the ref to b can still be read here: 42 +
    // 1 gives the 43 expected below.
    probe->hooks["destroy"] = [&] { probe->answer = ref->Answer() + 1; };
    a.Destroy();
    // Until the frame ends, a destroyed node still counts as there.
    EXPECT_TRUE(ref);

    Frames();
    EXPECT_FALSE(ref);
    EXPECT_THAT([&] { ref->Answer(); }, testing::ThrowsMessage<MissingReference>("The IAnswer has been destroyed"));
    // A pin keeps the object itself readable after its destruction, where the ref throws.
    EXPECT_EQ(pin->Answer(), 42);
    EXPECT_EQ(probe->Answer(), 43);
    EXPECT_EQ(probe->Name(), "a");
}

TEST_F(SceneTest, WhatIsPutIntoADyingTreeIsDestroyedProperly) {
    Node& a = Spawn("{name: a, Probe: {}}");
    Node& late = Spawn("{name: late, Probe: {}}");
    // By now a is already being destroyed. The newcomer must still get its disable and destroy in
    // this frame, and the empty diary after the next one shows that nothing of it lives on.
    a.GetComponent<Probe>()->hooks["destroy"] = [&] { late.SetParent(&a); };
    a.Destroy();
    Frames();
    EXPECT_THAT(Heard(), testing::EndsWith("late.disable late.destroy "));
    Frames();
    EXPECT_EQ(Heard(), "");
}

TEST_F(SceneTest, SearchesSkipInactiveNodesUnlessAsked) {
    Node& top = Spawn("children: {hidden: {active: false, Probe: {}, children: {leaf: {}}}, shown: {Probe: {}}}");
    // "hidden" comes first in the file, so finding "shown" proves that it was passed over. Find
    // itself reaches inactive nodes by their path.
    EXPECT_EQ(top.GetComponentInChildren<Probe>()->Name(), "shown");
    EXPECT_EQ(top.GetComponentsInChildren<IAnswer>(Search::All).size(), 2u);
    EXPECT_EQ(top.Find("hidden/leaf")->GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(top.Find("hidden/leaf")->GetComponentInParent<Probe>(Search::All)->Name(), "hidden");
}

TEST_F(SceneTest, WorldPositionsFollowWhatMovesAbove) {
    Node& top = Spawn("{position: [10, 0, 5], scale: 2, children: {arm: {children: {hand: {position: [3, 0]}}}}}");
    Node& hand = *top.Find("arm/hand");
    // The hand's 3 is doubled by the scale above it and moved by 10, which gives 16.
    EXPECT_EQ(hand.Position(), Vec3(16, 0, 5));

    top.Child(0).SetLocalRotation(90);
    // A quarter turn of the arm points the 3 upwards: doubled, it lies 6 above (10, 0). The sine
    // and cosine are not exact, hence the tolerance.
    EXPECT_LT((hand.Position() - Vec3(10, 6, 5)).Length(), 1e-4);
    hand.SetPosition({-4, 8, 1});
    EXPECT_LT((hand.Position() - Vec3(-4, 8, 1)).Length(), 1e-4);
    // A node placed under its own descendant would close a circle.
    EXPECT_THROW(top.SetParent(&hand), std::invalid_argument);
}

TEST_F(SceneTest, ScenesLoadOnALaterFrameAndReplaceAllButWhatIsKept) {
    Write("scenes/test/First.yaml", "children: {kept: {Probe: {}}, gone: {Probe: {}}}");
    Write("scenes/test/Second.yaml", "{}");
    const auto load = Scenes::Load("First");
    EXPECT_FALSE(load->IsDone());
    Frames();
    Scenes::KeepAcrossLoads(*Scenes::FindNode("kept"));

    Scenes::Load("Second");
    Scenes::PostMessage("kept", "Hear", "hello");
    // Throws away what the first scene said on waking. The posted message is not lost with it, as
    // it is delivered only in the next frame, after the scenes have changed.
    Heard();
    Frames();
    EXPECT_FALSE(load->GetScene());
    EXPECT_EQ(Scenes::Active().Name(), "Second");
    EXPECT_EQ(Heard(), "gone.disable gone.destroy kept.hello kept.update kept.late ");
}

TEST_F(SceneTest, AFailedLoadEndsAndLeavesTheOpenScenes) {
    Write("scenes/test/Good.yaml", "{}");
    Write("scenes/test/Bad.yaml", "Nonsense: {}");
    Scenes::Load("Good");
    const auto load = Scenes::Load("Bad");
    Frames();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->GetScene());
    // A load normally replaces the open scene, but one that fails must leave it alone.
    EXPECT_NE(Scenes::Find("Good"), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scenes/test/Bad.yaml:1")));
}

TEST_F(SceneTest, ASpreadLoadBuildsAPartEachFrameAndWakesTheSceneInTheFrameAfterTheLast) {
    // More than one frame's part, in groups, ending with a fault in the broken one.
    std::string large = "children: {";
    // 50 groups of 100 make 5,000 probes. The text stays open after the last comma, so that each
    // file can add its own ending, one sound and one broken.
    for (int group = 0; group < 50; ++group) {
        large += "g" + std::to_string(group) + ": {children: {";
        for (int node = 0; node < 100; ++node) {
            large += (node > 0 ? ", n" : "n") + std::to_string(node) + ": {Probe: {}}";
        }
        large += "}}, ";
    }
    Write("scenes/test/Small.yaml", "children: {inside: {Probe: {}}}");
    Write("scenes/test/Large.yaml", large + "last: {Probe: {}}}");
    Write("scenes/test/LateFault.yaml", large + "last: {Nonsense: {}}}");
    Write("scenes/test/Bad.yaml", "Nonsense: {}");
    const auto small = Scenes::Load("Small", LoadMode::Additive, LoadPace::Spread);
    const auto load = Scenes::Load("Large", LoadMode::Additive, LoadPace::Spread);
    const auto lateFault = Scenes::Load("LateFault", LoadMode::Additive, LoadPace::Spread);
    const auto failed = Scenes::Load("Bad", LoadMode::Additive, LoadPace::Spread);
    // Counted before anything is built, to compare with at the end.
    const std::size_t dormant = Scenes::Dormant().Roots().size();
    Frames();
    EXPECT_FALSE(small->IsDone()) << "a scene is opened in the frame after its last part";
    EXPECT_TRUE(failed->IsDone()) << "a broken scene ends its load at once";
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scenes/test/Bad.yaml:1")));
    Frames();
    EXPECT_TRUE(small->IsDone());
    EXPECT_EQ(Heard(), "inside.create inside.enable inside.start inside.update inside.late ");

    // Two frames have already been run above.
    int frames = 2;
    for (; !load->IsDone() && frames < 100; ++frames) {
        EXPECT_EQ(Scenes::Find("Large"), nullptr);
        // Heard() also clears the diary, so after the loop it holds only the frame in which the
        // scene was opened.
        EXPECT_THAT(Heard(), Not(HasSubstr("n0."))) << "nothing of the scene runs before it is opened";
        Frames();
    }
    EXPECT_GT(frames, 3) << "the large scene took one part";
    EXPECT_NE(load->GetScene(), nullptr);
    EXPECT_THAT(Heard(), testing::AllOf(HasSubstr("n0.create n0.enable n1.create"), HasSubstr("last.create")));

    EXPECT_TRUE(lateFault->IsDone());
    EXPECT_EQ(lateFault->GetScene(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scenes/test/LateFault.yaml:1")));
    // Gives the nodes built before the fault a frame in which to go.
    Frames();
    EXPECT_EQ(Scenes::Dormant().Roots().size(), dormant) << "what was built of the broken one is gone";
}

TEST_F(SceneTest, QuittingSaysGoodbyeAndThenFlushes) {
    Spawn("{name: a, Probe: {}}");
    m_engine->OnFrameEnded.Add(this, [] { Global<Diary>().text += "flush "; });
    Heard();
    m_engine->Quit();
    // Frames end three times while quitting: after the focus is lost, after the pause and after
    // everything is destroyed. What the last callbacks leave behind is therefore still flushed.
    EXPECT_EQ(Heard(), "a.focus flush a.pause flush a.quit a.disable a.destroy flush ");
}

} // namespace
} // namespace vusk::engine
