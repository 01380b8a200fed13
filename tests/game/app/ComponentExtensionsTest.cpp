/*
 * Checks two ways of finding a component: RequireComponent looks at the node alone and adds what
 * is missing, while GetReference also finds one on a child and keeps it in the caller's Ref.
 */
#include "game/app/ComponentExtensions.h"
#include "engine/content/TypeRegistry.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

using engine::Node;

struct Lamp final : engine::Component {};

class ComponentExtensionsTest : public test::EngineTest {
protected:
    ComponentExtensionsTest() { m_engine->Types().Add<Lamp>(); }

    Node& m_room = Node::Create("Room");
    Node& m_corner = Node::Create("Corner", &m_room);
};

TEST_F(ComponentExtensionsTest, ARequiredComponentIsTheNodesOwnEvenWhenAChildHasOne) {
    Lamp& below = m_corner.AddComponent<Lamp>();
    Lamp& own = ComponentExtensions::RequireComponent<Lamp>(m_room);
    EXPECT_NE(&own, &below);
    EXPECT_EQ(&ComponentExtensions::RequireComponent<Lamp>(m_room), &own);
}

TEST_F(ComponentExtensionsTest, ACachedReferenceIsSoughtAgainOnlyOnceItsComponentHasGone) {
    engine::Ref<Lamp> cache;
    Lamp& first = m_corner.AddComponent<Lamp>();
    EXPECT_EQ(ComponentExtensions::GetReference(m_room, cache), &first);

    Lamp& second = Node::Create("Window", &m_room).AddComponent<Lamp>();
    // Destroy takes effect with the next Frames, so the cache still gives first here although
    // second already exists. Only after Frames does the lookup move on.
    first.Destroy();
    EXPECT_EQ(ComponentExtensions::GetReference(m_room, cache), &first);
    Frames();
    EXPECT_EQ(ComponentExtensions::GetReference(m_room, cache), &second);
    EXPECT_EQ(cache, &second);
}

} // namespace
} // namespace vusk::game
