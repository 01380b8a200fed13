/*
 * Checks that an AnimEvent passes a named event on to the entries of that name, at once or after
 * their delay, by watching which of four child nodes hide themselves.
 */
#include "game/dungeon/sprites/AnimEvent.h"
#include "game/economy/ProgressionTest.h"

namespace vusk::game {
namespace {

class AnimEventTest : public ProgressionTest {
protected:
    AnimEventTest() { Boot(); }
};

TEST_F(AnimEventTest, EveryEntryOfTheNameReactsAndADelayedOneWaitsForEachFiring) {
    engine::Node& node = Spawn(R"(
AnimEvent:
  events:
    - {name: hit, event: A:HideSelf}
    - {name: hit, event: B:HideSelf}
    - {name: hit, delay: 0.5, event: C:HideSelf}
    - {name: miss, event: D:HideSelf}
children: {A: {AnimEvent: {}}, B: {AnimEvent: {}}, C: {AnimEvent: {}}, D: {AnimEvent: {}}}
)");
    auto& events = *node.GetComponent<AnimEvent>();
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"A", "B", "C", "D"}) {
            names += node.Find(name)->IsActiveSelf() ? name : "";
        }
        return names;
    };
    events.SetEnabled(false);
    events.TriggerAnimationEvent("hit");
    EXPECT_EQ(shown(), "ABCD") << "a disabled relay ignores its events";

    events.SetEnabled(true);
    events.TriggerAnimationEvent("hit");
    EXPECT_EQ(shown(), "CD");
    // 0.3 s falls short of C's delay of 0.5 s; the second run brings the time to 0.6 s. D stays to
    // the end, as its entry answers to another name.
    RunFor(0.3);
    EXPECT_EQ(shown(), "CD");
    RunFor(0.3);
    EXPECT_EQ(shown(), "D");
}

} // namespace
} // namespace vusk::game
