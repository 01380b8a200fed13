/*
 * Plays controllers written in YAML on a small rig and checks the poses, notes and errors that
 * come out. Parameters set on the animator pick transitions when a frame runs; the state entered
 * then drives fields of the rig's nodes and components, and its events call actions on the
 * Witness. The expected numbers rest on Frames stepping 1/30 of a second, so 20 frames are 2/3 of
 * a one-second clip.
 */
#include "engine/animation/Animator.h"

#include "engine/Time.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimationStateCompleteListener.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Stands at the root of the rig as a target for tracks and events. What happens to it is kept in
// notes in the order of arrival, so tests can check order and repeats as well as presence.
class Witness final : public Component, public IAnimationStateCompleteListener {
public:
    static void Describe(Type<Witness>& type) {
        type.Field("mood", &Witness::mood)
            .Field("color", &Witness::color)
            .Action("Note", &Witness::Note)
            .Action("Hide", &Witness::Hide);
    }

    // Reached through the AnimationStateComplete behaviour, which FIGURE gives to Attack alone.
    void OnAnimationComplete(Animator&, const AnimatorStateInfo& state, int) override {
        Note("completed " + std::string(state.name));
    }

    std::vector<std::string> notes;
    std::string mood = "calm";
    Color color;

private:
    void Note(const std::string& note) { notes.push_back(note); }
    void Hide() { GetNode().SetActive(false); }
};

// In a track, "+" adds to the rest value and "*" multiplies it, while a bare name replaces it. The
// rig has no Tail, and the "?" is what lets the clip play without one. Idle lists "Walk and Rarity
// > 1" ahead of plain Walk because transitions are tried in order: the other way round, Strut
// would not be reached.
constexpr const char* FIGURE = R"yaml(
parameters: {Attack: trigger, Walk: trigger, Death: bool, Rarity: int}
any: {Death: Dead}
states:
  Idle: {on: {Attack: Attack, Walk and Rarity > 1: Strut, Walk: Walk}}
  Walk: {length: 1, loop: true, tracks: {Arm: {position.y+: 5}}}
  Strut: {clip: Walk, blend: 1}
  Attack:
    length: 1
    ease: linear
    tracks:
      Arm: {position.y+: [0, 30], scale*: [1, 4]}
      Tail?: {active: false}
      .: {Witness.mood: [cross, furious], Witness.color.a: [1, 0]}
    events:
      0.5: Note(blow)
    behaviours: [AnimationStateComplete]
    next: Idle
  Dead: {length: 1, events: {0: Note(dead)}, on: {not Death: Idle}}
layers:
  Frenzy: {weight: 0, states: {Rage: {tracks: {Arm: {position.y+: 100}}}}}
)yaml";

class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() {
        m_engine->Types().Add<Witness>();
        Write("animations/Figure.yaml", FIGURE);
    }

    // Takes the name of a controller asset or a whole controller as inline YAML, since the text is
    // pasted into the Animator's settings. Arm's rest pose has uneven numbers and a mirrored x
    // scale, so a channel that is reset or swapped by mistake shows up.
    Animator& SpawnRig(const std::string& controller = "Figure") {
        m_rig = &Spawn("Witness: {}\nchildren: {Arm: {position: [7, 10, 3], scale: [-2, 2]}}\nAnimator: {controller: " +
                       controller + "}");
        return *m_rig->GetComponent<Animator>();
    }

    Node& Arm() const { return *m_rig->Find("Arm"); }
    Witness& Seen() const { return *m_rig->GetComponent<Witness>(); }

    Node* m_rig = nullptr;
};

TEST_F(AnimatorTest, PlaysOverTheRestPoseAndReturnsToIt) {
    Animator& animator = SpawnRig();
    animator.SetTrigger("Attack");
    // No frame has run yet, but the state that the trigger leads to can already be told.
    EXPECT_EQ(animator.NextState()->name, "Attack");
    Frames(10);
    // Moves x, which the clip does not drive, and passes the animated y back in. The later checks
    // show that x stays at 50 and that the animated y is not taken for a new rest value.
    Arm().SetLocalPosition({50, Arm().LocalPosition().y, 3});
    EXPECT_EQ(Seen().mood, "cross");
    Frames(10);
    // At 2/3 of the clip y is 10 + 30 * 2/3 = 30, and the scale factor is 1 + 3 * 2/3 = 3, which
    // makes x -2 * 3 = -6.
    EXPECT_NEAR(Arm().Position().y, 30, 0.01);
    EXPECT_NEAR(Arm().LocalScale().x, -6, 0.01);
    EXPECT_NEAR(Seen().color.a, 1.0 / 3, 0.01);
    EXPECT_EQ(Seen().mood, "furious");

    // 32 frames in all, past the 30 that Attack lasts, so its "next" has led back to Idle.
    Frames(12);
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_THAT(Seen().notes, ElementsAre("blow", "completed Attack"));
    EXPECT_EQ(Arm().Position(), Vec3(50, 10, 3));
    EXPECT_EQ(Arm().LocalScale(), (Vec2{-2, 2}));
    EXPECT_EQ(Seen().mood, "calm");
}

TEST_F(AnimatorTest, EachStateDrivesWhatItNamesInWhateverOrderItNamesIt) {
    // The second state names the first one's numbers and switches again, in the opposite order, and one more.
    Animator& animator = SpawnRig(R"({states: {
        Sulk: {tracks: {.: {Witness.mood: sulky, Witness.color.a: 0.25}, Arm: {scale.y: 3}}},
        Leap: {tracks: {Arm: {position.y: 40, scale.y: 5}, .: {Witness.color.a: 0.75, Witness.mood: giddy}}}}})");
    Frames();
    EXPECT_EQ(Seen().mood, "sulky");
    EXPECT_FLOAT_EQ(Seen().color.a, 0.25f);
    EXPECT_EQ(Arm().LocalScale(), (Vec2{-2, 3}));
    // Sulk does not name the position, so it keeps its rest value until Leap drives y, and then x
    // and z still do.
    EXPECT_EQ(Arm().LocalPosition(), Vec3(7, 10, 3));

    animator.Play("Leap");
    Frames();
    EXPECT_EQ(Seen().mood, "giddy");
    EXPECT_FLOAT_EQ(Seen().color.a, 0.75f);
    EXPECT_EQ(Arm().LocalScale(), (Vec2{-2, 5}));
    EXPECT_EQ(Arm().LocalPosition(), Vec3(7, 40, 3));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
    Animator& animator = SpawnRig();
    animator.SetTrigger("Attack");
    animator.SetTrigger("Walk");
    animator.SetTrigger("NoSuchParameter");
    animator.SetInteger("Rarity", 2);
    // Idle takes Attack, its first match. Attack has no transitions of its own, so Walk waits
    // there until the clip ends and Idle is entered again.
    Frames(20);
    EXPECT_FALSE(animator.GetBool("Attack"));
    EXPECT_TRUE(animator.GetBool("Walk"));
    Frames(13);
    // The new state is the current one from the start of its blend, which here still has most of a
    // second to go.
    EXPECT_EQ(animator.CurrentState().name, "Strut");
    EXPECT_FALSE(animator.GetBool("Walk"));
}

TEST_F(AnimatorTest, AStateLeftEarlyCompletesOnceAndAHeldBoolEntersOnce) {
    Animator& animator = SpawnRig();
    animator.SetTrigger("Attack");
    Frames(3);
    animator.SetBool("Death", true);
    RunFor(3);
    // Attack is left after 0.1 seconds, before its "blow" at 0.5, yet it still reports its end.
    // "dead" comes once: if the held bool entered Dead again, its event at 0 would repeat and the
    // time below would start over.
    EXPECT_THAT(Seen().notes, ElementsAre("completed Attack", "dead"));
    // Dead does not loop, but its time runs on past the end: 3 seconds over a length of 1.
    EXPECT_NEAR(animator.CurrentState().normalisedTime, 3, 0.05);
}

TEST_F(AnimatorTest, EventsFireOnceForEveryPassHoweverLongTheFrame) {
    // These times are exact in binary, so an event on the edge of a frame cannot be missed or
    // doubled by rounding.
    Animator& animator = SpawnRig("{length: 0.25, loop: true, events: {0: Note(a), 0.125: Note(b), 0.25: Note(c)}}");
    animator.SetSpeed(2);
    m_engine->RunFrame(0.25);
    // 0.25 seconds at speed 2 are two whole passes of the clip, and the last "a" opens the third.
    EXPECT_THAT(Seen().notes, ElementsAre("a", "b", "c", "a", "b", "c", "a"));
    Seen().notes.clear();
    m_engine->RunFrame(0.0625);
    animator.SetSpeed(0);
    Frames(3);
    // 0.0625 * 2 = 0.125 lands right on "b". Standing still on that time must not fire it again.
    EXPECT_THAT(Seen().notes, ElementsAre("b"));
}

TEST_F(AnimatorTest, PlaySkipsEarlierEventsAndUnscaledTimeIgnoresAStandstill) {
    Animator& animator = SpawnRig();
    Time::SetScale(0);
    animator.Play("Attack", 0, 0.75f);
    Frames(20);
    EXPECT_FLOAT_EQ(animator.CurrentState().normalisedTime, 0.75f);
    animator.SetUnscaledTime(true);
    Frames(20);
    // The last quarter second passes within 20 frames. "blow" at 0.5 lies before the starting
    // point of 0.75 and stays silent.
    EXPECT_THAT(Seen().notes, ElementsAre("completed Attack"));
    animator.Play("Nap");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no state Nap")));
}

TEST_F(AnimatorTest, BlendsIntoAStateAndLaysLayersOverIt) {
    Animator& animator = SpawnRig();
    Frames();
    animator.SetInteger("Rarity", 2);
    animator.SetTrigger("Walk");
    Frames(15);
    // Strut plays Walk's clip with a blend of 1 second, so after 15 frames half of its offset
    // counts: 10 + 5 / 2.
    EXPECT_NEAR(Arm().LocalPosition().y, 12.5, 0.01);
    Frames(20);
    animator.SetLayerWeight(*animator.FindLayer("Frenzy"), 0.5f);
    Frames();
    // The layer adds its share on top of the finished blend: 10 + 5 + 100 * 0.5 = 65.
    EXPECT_EQ(Arm().LocalPosition().y, 65);
}

TEST_F(AnimatorTest, DeactivatingRewindsButDisablingOnlyPauses) {
    Animator& animator = SpawnRig();
    animator.SetInteger("Rarity", 1);
    animator.SetTrigger("Attack");
    Frames(6);
    animator.SetEnabled(false);
    Frames(60);
    animator.SetEnabled(true);
    // 6 frames are 0.2 of the clip, and the 60 frames spent disabled add nothing.
    EXPECT_NEAR(animator.CurrentState().normalisedTime, 0.2, 0.01);

    m_rig->SetActive(false);
    m_rig->SetActive(true);
    Frames();
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    // Parameters go back to their defaults along with the state and the pose.
    EXPECT_EQ(animator.GetInteger("Rarity"), 0);
    EXPECT_EQ(Arm().LocalPosition().y, 10);
}

TEST_F(AnimatorTest, SurvivesLosingItsPartsOrItsNodeInTheMiddleOfAClip) {
    // Hide and Note(late) share one time, so the second must be dropped once the first has
    // switched the node off.
    SpawnRig("{length: 1, tracks: {Arm: {rotation: [0, 90], active: true}}, events: {0.5: [Hide, Note(late)]}}");
    Frames(2);
    // The clip still has tracks for Arm, which must be passed over from here on.
    Arm().Destroy();
    RunFor(1);
    EXPECT_FALSE(m_rig->IsActive());
    EXPECT_THAT(Seen().notes, IsEmpty());
}

TEST_F(AnimatorTest, AVariantReplacesAClipAndKeepsTransitionsAndParameters) {
    Write("animations/Bite.yaml", "events: {0.1: Note(bite)}");
    Write("animations/Biter.yaml", "from: Figure\nstates: {Attack: {clip: Bite}}");
    Animator& animator = SpawnRig();
    animator.SetTrigger("Walk");
    Frames();
    animator.SetTrigger("Attack");
    // Swapped while Walk plays and the Attack trigger is unspent. The trigger has to survive the
    // swap, or Attack would not be entered and nothing would be noted.
    animator.SetController(LoadAsset<AnimatorController>("Biter"));
    Frames(6);
    // Attack ends within 6 frames, so its length now comes from Bite and not from the old
    // one-second clip, while its behaviour and its "next" are still Figure's.
    EXPECT_THAT(Seen().notes, ElementsAre("bite", "completed Attack"));
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_EQ(Arm().LocalPosition().y, 10);
}

TEST_F(AnimatorTest, RefusesMistakesWithFileAndLine) {
    // The position in this list gives each file its name. "from: Case16" must stay at index 16 to
    // refer to itself, so new cases go after it.
    const std::pair<std::string, std::string> cases[] = {
        {"tracks: {Leg: {rotation: 1}}", "no node Leg"},
        {"tracks: {Arm: {Witness.mood: x}}", "Arm with a Witness"},
        {"tracks: {Arm: {Nobody.mood: x}}", "no component called Nobody"},
        {"tracks: {Arm: {size: 1}}", "no field size"},
        {"tracks: {Arm: {scale.z: 1}}", "no channel z"},
        {"tracks: {Arm: {active+: true}}", "can be added"},
        {"tracks: {Arm: {rotation: [0, 1]}}", "have a length"},
        {"tracks: {Arm: {rotation: {1: 0, 0: 1}}}", "order of their times"},
        {"tracks: {Arm: {rotation: {1 wobbly: 0}}}", "no easing called wobbly"},
        {"events: {0: Explode}", "the action Explode"},
        {"{length: 1, events: {2: Hide}}", "after the clip's end"},
        {"lenght: 1", "unknown key lenght"},
        {"states: {A: {next: B}}", "no state called B"},
        {"states: {A: {on: {Go: A}}}", "no parameter called Go"},
        {"states: {A: {behaviours: [Sulk]}}", "no state behaviour called Sulk"},
        {"states: {A: {clip: Nowhere}}", "no animation called Nowhere"},
        {"from: Case16", "made from itself"},
    };
    int number = 0;
    for (const auto& [yaml, complaint] : cases) {
        const std::string name = "Case" + std::to_string(number++);
        Write("animations/" + name + ".yaml", "# The mistake is on the next line.\n" + yaml);
        // Spawning belongs inside the lambda, so a mistake counts whether it is found on loading
        // or by CheckContent. The rig is switched off first because no frame is needed to find
        // one.
        const auto load = [&] {
            const Animator& animator = SpawnRig(name);
            m_rig->SetActive(false);
            animator.CheckContent();
        };
        EXPECT_THAT(
            load, testing::ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(name + ".yaml:2"), HasSubstr(complaint))));
    }
}

TEST(AnimationCurveTest, ReadsEachFormAndHoldsItsEnds) {
    // Keys in a list are spread evenly over 0 to 1, so 0.25 lies halfway between 0 and 10. With
    // times given, 1.5 is a quarter of the way from 1 to 3: 2 + 4 / 4 = 3. A "step" key holds the
    // earlier value until its own time.
    const std::tuple<const char*, float, float> cases[] = {
        {"outQuad", 0.5f, 0.75f},
        {"outBounce", 0.99f, 0.99f},
        {"3", 9, 3},
        {"[0, 10, 0]", 0.25f, 5},
        {"{1: 2, 3: 6, ease: linear}", 1.5f, 3},
        {"{1: 2, 3: 6}", -1, 2},
        {"{1: 2, 3: 6}", 4, 6},
        {"{0: 2, 1 step: 6}", 0.9f, 2},
    };
    for (const auto& [yaml, time, value] : cases) {
        EXPECT_NEAR(ReadValue<AnimationCurve>(ContentValue::Parse(yaml, "curve")).Evaluate(time), value, 0.01) << yaml;
    }
}

} // namespace
} // namespace vusk::engine
