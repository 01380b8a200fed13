#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

class TutorialTargetsTest : public test::EngineTest {
protected:
    static engine::Node& Target(std::string_view name, std::string id) {
        engine::Node& node = engine::Node::Create(std::string(name));
        node.AddComponent<TutorialVisualTarget>().SetTargetId(std::move(id));
        return node;
    }

    static engine::Node* Found(std::string_view id) {
        TutorialVisualTarget* target = TutorialTargets::FindTarget(id);
        return target ? &target->GetNode() : nullptr;
    }
};

// The own dungeon and an event's both have a "room_0": one of them going must not hide the other.
TEST_F(TutorialTargetsTest, ElementsThatShareAnIdentifierLeaveOneByOne) {
    engine::Node& own = Target("Own", "room_0");
    engine::Node& event = Target("Event", "room_0");
    EXPECT_EQ(Found("room_0"), &own) << "the first one listed is found";

    own.SetActive(false);
    EXPECT_EQ(Found("room_0"), &event);
    own.SetActive(true);
    EXPECT_EQ(Found("room_0"), &event) << "one that comes back queues behind";

    event.Destroy();
    Frames();
    EXPECT_EQ(Found("room_0"), &own);

    // A new name leaves the old one, and a disabled element takes its name only when it is enabled again.
    own.GetComponent<TutorialVisualTarget>()->SetTargetId("room_1");
    EXPECT_EQ(Found("room_0"), nullptr);
    EXPECT_EQ(Found("room_1"), &own);
    own.SetActive(false);
    own.GetComponent<TutorialVisualTarget>()->SetTargetId("room_2");
    EXPECT_EQ(Found("room_2"), nullptr);
    own.SetActive(true);
    EXPECT_EQ(Found("room_2"), &own);

    EXPECT_EQ(TutorialTargets::GetTarget("room_9"), nullptr);
}

} // namespace
} // namespace vusk::game
