/*
 * Markers with one-letter names stand in for drawables, and the order in which they are drawn
 * spells a string. Drawn() has RenderSystem build a draw list, which calls each visible marker's
 * Draw, and then takes the names out of the shared log. Most tests change the tree between two
 * such calls, to show that the order follows the change.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

/// Draws nothing, but notes its node's name when its turn comes.
class Marker final : public Drawable {
public:
    struct Log {
        std::string names;
    };

    void Draw(const View&, Batcher&) override {
        if (Name() == "Faulty") {
            throw std::runtime_error("no luck");
        }
        Global<Log>().names += Name();
    }
};

class DrawOrder : public test::EngineTest {
protected:
    // Spawn can make sense of "Marker" in a document only once the type is registered.
    DrawOrder() { m_engine->Types().Add<Marker>(); }

    static std::string Drawn() {
        Global<RenderSystem>().BuildDrawList();
        // Emptying the log here keeps one picture's names out of the next.
        return std::exchange(Global<Marker::Log>().names, {});
    }
};

TEST_F(DrawOrder, GoesByLayerThenOrderThenDepthThenPlaceInTheFile) {
    Node& root = Spawn(R"(
Camera: {}
children:
  f: {Marker: {sortingLayer: UI, order: -9}}
  e: {Marker: {order: 1}, position: [0, 0, 99]}
  c: {Marker: {}}
  d: {Marker: {}}
  b: {Marker: {}, position: [0, 0, 5]}
  a: {Marker: {order: -1}}
)");
    // The UI layer outweighs f's order of -9, and e's order outweighs its depth of 99. Of the
    // three with order 0, b is the farthest and goes first; c and d tie and keep their places in
    // the file.
    EXPECT_EQ(Drawn(), "abcdef");

    root.Find("c")->SetActive(false);
    EXPECT_EQ(Drawn(), "abdef");
    // A node that comes back takes its old place before d, not one at the end.
    root.Find("c")->SetActive(true);
    EXPECT_EQ(Drawn(), "abcdef");

    root.Find("b")->SetPosition({0, 0, -5});
    root.Find("a")->GetComponent<Marker>()->SetSortingOrder(2);
    EXPECT_EQ(Drawn(), "cdbeaf");
}

TEST_F(DrawOrder, AGroupKeepsItsMembersTogetherThroughEveryChange) {
    Node& root = Spawn(R"(
Camera: {}
children:
  x: {Marker: {order: 5}}
  c:
    Marker: {order: 9}
    SortingGroup: {order: 1}
    children:
      a: {Marker: {order: -9}}
      Inner: {SortingGroup: {}, children: {b: {Marker: {order: 50}}}}
  w: {Marker: {order: 0}}
)");
    Node& figure = *root.Find("c");
    // The group stands in the root by its own order 1, between w and x. Its members' orders, from
    // -9 to 50, count only inside it.
    EXPECT_EQ(Drawn(), "wabcx");

    figure.GetComponent<SortingGroup>()->SetEnabled(false);
    EXPECT_EQ(Drawn(), "abwxc");
    figure.GetComponent<SortingGroup>()->SetEnabled(true);
    EXPECT_EQ(Drawn(), "wabcx");

    root.Find("x")->SetParent(&figure);
    figure.Find("a")->SetParent(&root);
    EXPECT_EQ(Drawn(), "awbxc");

    // Without the inner group, b's order of 50 counts among the figure's members and puts it
    // behind c.
    figure.Find("Inner")->GetComponent<SortingGroup>()->Destroy();
    Frames();
    EXPECT_EQ(Drawn(), "awxcb");

    figure.Destroy();
    Frames();
    EXPECT_EQ(Drawn(), "aw");
}

TEST_F(DrawOrder, OneThatThrowsDoesNotTakeThePictureWithIt) {
    Spawn("{Camera: {}, children: {a: {Marker: {}}, Faulty: {Marker: {}}, b: {Marker: {}}}}");
    EXPECT_EQ(Drawn(), "ab");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("/Faulty")));
}

TEST_F(DrawOrder, CamerasGoByDepthAndSeeOnlyTheirLayers) {
    Spawn(R"(
children:
  Front: {Camera: {depth: 1, layers: [5]}}
  Back: {Camera: {layers: [0, 9]}}
  u: {Marker: {}, layer: 5}
  Group: {SortingGroup: {}, layer: 12, children: {g: {Marker: {}, layer: 9}}}
  hidden: {Marker: {}, layer: 12}
)");
    // Back has the lower depth and draws first. It sees g by g's own layer 9, though neither
    // camera sees the group's layer 12.
    EXPECT_EQ(Drawn(), "gu");
}

} // namespace
} // namespace vusk::engine
