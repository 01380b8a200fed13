/*
 * Writes YAML into the test's content, builds node trees from it and checks the resulting
 * components, references and errors. Lamp is the sample component: its Describe function gives the
 * names that the YAML may use for its fields and for its action. Most trees start from the
 * template test/Lamp, which the fixture writes, and layers over it change, remove or add parts.
 * Some trees are built both in one go and in steps, since both ways must give the same result and
 * the same errors. The last tests read YAML, check content and filter folders without building
 * from that template.
 */
#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentValue.h"
#include "engine/content/TreeBuilder.h"
#include "engine/scene/Action.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::engine {
namespace {

using testing::HasSubstr;

// The names are also what YAML may write for the value; an unknown one is refused with the list of
// them.
VUSK_ENUM(Mood, Calm, Wild);

// A described type that is no component, held in a list, so that references nested inside field
// values are tested too.
struct Wire {
    static void Describe(Type<Wire>& type) { type.Field("to", &Wire::to).Field("length", &Wire::length); }

    Ref<Node> to;
    int length = 1;
};

// The virtual destructor and the number give this base a size, which pushes a Lamp that follows it
// away from the start of the object. Reading fields through an unadjusted pointer would then hit
// the wrong memory.
struct Ballast {
    virtual ~Ballast() = default;
    double weight = 0;
};

struct Lamp : Component {
    // A name missing here is unknown to the YAML reader, which refuses it instead of skipping it.
    static void Describe(Type<Lamp>& type) {
        type.Field("watts", &Lamp::watts)
            .Field("mood", &Lamp::mood)
            .Field("color", &Lamp::color)
            .Field("wires", &Lamp::wires)
            .Field("twin", &Lamp::twin)
            .Field("onTap", &Lamp::onTap)
            .Action("Set", &Lamp::Set);
    }
    void Set(int value) { watts = value; }
    // Zero is allowed and negative values throw. The message carries no place; the content check
    // puts the file and line in front of it.
    void CheckContent() const override {
        if (watts < 0) {
            throw std::runtime_error("a lamp cannot give power");
        }
    }

    int watts = 0;
    Mood mood = Mood::Calm;
    Color color;
    std::vector<Wire> wires;
    Ref<Lamp> twin;
    Action onTap;
};

/// Its Lamp does not lie at the start of the object.
struct HeavyLamp final : Ballast, Lamp {};

class ContentTest : public test::EngineTest {
protected:
    /// Builds with a pause after every step, and checks that the tree was out of sight until it was whole.
    static Node& BuildStepByStep(TreeBuilder& builder) {
        // Starts at one because the call that finishes the tree returns true and does not reach
        // the increment.
        int parts = 1;
        for (; !builder.Continue(1); ++parts) {
            EXPECT_FALSE(builder.Root()->IsActive());
        }
        // Guards the test itself: if a single call did nearly all the work, the pauses would prove
        // little.
        EXPECT_GT(parts, 10);
        return *builder.Root();
    }

    ContentTest() {
        m_engine->Types().Add<Lamp, HeavyLamp>();
        // The slash means the root of the template it is written in, not of the tree that later
        // includes it. So Plug's twin is the lamp at the top, and a tap sets that lamp's watts to
        // 60.
        Write("templates/test/Lamp.yaml", R"(
Lamp: {watts: 40, mood: Wild, color: Gold 50%, wires: [{to: Plug, length: 3}], onTap: /:Set(60)}
children:
  Plug: {Lamp: {twin: /}}
)");
    }
};

TEST_F(ContentTest, OverridesGoFieldByFieldAndPathsKeepTheirOwnRoot) {
    // HeavyLamp is derived from Lamp, so it takes the place of the template's Lamp and inherits
    // its values, with watts alone overridden. The key Desk/Plug reaches into a node that the
    // included template brings.
    Write("templates/test/Room.yaml", R"(
children:
  Desk:
    from: test/Lamp
    HeavyLamp: {watts: 25}
    children:
      Shade: {index: 0}
  Desk/Plug: {position: [1, 2]}
)");
    // Built at once, and with a pause after every step of the work, as a scene built over several frames would be.
    for (const bool stepByStep : {false, true}) {
        SCOPED_TRACE(stepByStep ? "step by step" : "at once");
        TreeBuilder builder("templates/test/Room");
        const Node& room = stepByStep ? BuildStepByStep(builder) : builder.Build();
        auto* lamp = room.Find("Desk")->GetComponent<HeavyLamp>();
        ASSERT_NE(lamp, nullptr);
        // One component, not two: the derived lamp replaced the plain one.
        EXPECT_EQ(lamp->GetNode().Components().size(), 1u);
        EXPECT_EQ(lamp->watts, 25);
        EXPECT_EQ(lamp->mood, Mood::Wild);
        EXPECT_EQ(lamp->color, Color::FromHex("#ffc72e")->WithAlpha(0.5f));
        // Index 0 puts Shade before Plug, which the template had already added.
        EXPECT_EQ(lamp->GetNode().Child(0).Name(), "Shade");
        EXPECT_EQ(lamp->wires.at(0).to->LocalPosition(), Vec3(1, 2));
        // Plug's twin was written as a slash inside test/Lamp, so it must lead to Desk's lamp and
        // not to the root of Room.
        EXPECT_EQ(lamp->wires.at(0).to->GetComponent<Lamp>()->twin.Get(), lamp);

        lamp->onTap.Invoke();
        EXPECT_EQ(lamp->watts, 60);
    }
}

TEST_F(ContentTest, ACopyRefersToItselfInsideAndToTheSameThingsOutside) {
    // The twin points at the template itself, which lies outside the tree being copied; the wire
    // and the action point inside it.
    Lamp& original = *Spawn("{from: test/Lamp, Lamp: {twin: template:test/Lamp}}").GetComponent<Lamp>();
    Lamp& copy = Instantiate(original);

    // References inside the copied tree are moved to the copy's own nodes. The twin keeps its
    // target, and the tap changes the copy to 60 while the original stays at 40.
    EXPECT_EQ(copy.wires.at(0).to.Get(), copy.GetNode().Find("Plug"));
    EXPECT_EQ(&copy.twin->GetNode(), &LoadTemplate("test/Lamp"));
    EXPECT_FALSE(copy.twin->GetNode().IsActive());
    copy.onTap.Invoke();
    EXPECT_EQ(copy.watts, 60);
    EXPECT_EQ(original.watts, 40);
}

TEST_F(ContentTest, TemplatesMayReferToEachOther) {
    Write("templates/test/A.yaml", "Lamp: {twin: template:test/B}");
    Write("templates/test/B.yaml", "Lamp: {twin: template:test/A}");
    const Lamp* a = LoadTemplate("test/A").GetComponent<Lamp>();
    // Loading A needs B, which needs A again. The reference back must find the A that is already
    // being loaded; starting another load would never end.
    EXPECT_EQ(a->twin->twin.Get(), a);
}

TEST_F(ContentTest, ALayerMayTakeAComponentAwayAndALaterOnePutItBackAfresh) {
    Write("templates/test/Bare.yaml", "{from: test/Lamp, Lamp: remove, children: {Plug: {Lamp: remove}}}");
    const Node& bare = Spawn("{from: test/Bare}");
    EXPECT_TRUE(bare.Components().empty());
    EXPECT_TRUE(bare.Find("Plug")->Components().empty());

    // The new lamp starts from the defaults of its type: mood is Calm again and not the Wild of
    // test/Lamp, because removal also discards the earlier layers' values.
    const Node& relit = Spawn("{from: test/Bare, HeavyLamp: {watts: 5}, children: {Plug: {Lamp: {watts: 7}}}}");
    const auto* lamp = relit.GetComponent<HeavyLamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(relit.Components().size(), 1u);
    EXPECT_EQ(lamp->watts, 5);
    EXPECT_EQ(lamp->mood, Mood::Calm) << "what the removed one was given is gone with it";
    EXPECT_TRUE(lamp->wires.empty());
    EXPECT_EQ(relit.Find("Plug")->GetComponent<Lamp>()->watts, 7);

    // Bare has already taken the Lamp away, so a second removal has nothing to act on and is an
    // error.
    Write("templates/test/Twice.yaml", "{from: test/Bare, Lamp: remove}");
    EXPECT_THAT([&] { LoadTemplate("test/Twice"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("has no Lamp to remove")));
}

TEST_F(ContentTest, BrokenContentIsRefusedWithFileAndLine) {
    // The first case must stay first: it names test/Broken0, the file that index 0 is written to,
    // and so includes itself.
    const std::pair<std::string, std::string> cases[] = {
        {"from: test/Broken0", "includes itself"},
        {"from: test/Nothing", "there is no template"},
        {"Torch: {}", "there is no component 'Torch'"},
        {"Lamp: {volts: 1}", "has no field 'volts'"},
        {"postion: [1, 2]", "has no field 'postion'"},
        {"Lamp: {watts: 1.5}", "not a whole number"},
        {"Lamp: {watts: 9999999999}", "out of range"},
        {"Lamp: {mood: Sad}", "not one of Calm, Wild"},
        {"Lamp: {color: Beige}", "neither a colour"},
        {"Lamp: {twin: Nowhere}", "there is no node 'Nowhere'"},
        {"Lamp: {twin: template:test/Nothing}", "there is no file"},
        {"Lamp: {onTap: .:Explode}", "has no action 'Explode'"},
        {"Lamp: {onTap: .:Set(much)}", "not a whole number"},
        {"children: {A/B: {}}", "there is no node 'A/B'"},
        {"tag: again", "written twice"},
        {"Lamp: {watts: ]", "did not find expected"},
    };
    int number = 0;
    for (const auto& [line, problem] : cases) {
        const std::string name = "test/Broken" + std::to_string(number++);
        Write("templates/" + name + ".yaml", "tag: first\n" + line + "\n");
        const auto refused = testing::ThrowsMessage<ContentError>(
            testing::AllOf(testing::StartsWith("templates/" + name + ".yaml:2: "), HasSubstr(problem)));
        EXPECT_THAT([&] { LoadTemplate(name); }, refused);
        EXPECT_THAT([&] { LoadTemplate(name); }, refused) << "a failed template must not be kept";

        Frames();
        // Unfinished trees wait in the dormant scene. Counting after a frame, both before and
        // after the failed build, shows whether one was left behind.
        const std::size_t dormant = Scenes::Dormant().Roots().size();
        TreeBuilder builder("templates/" + name);
        EXPECT_THAT([&] { BuildStepByStep(builder); }, refused) << "step by step";
        Frames();
        EXPECT_EQ(Scenes::Dormant().Roots().size(), dormant) << "a tree that failed part of the way is gone";
    }
}

TEST_F(ContentTest, ATreeDestroyedBetweenTwoPartsOfItsBuildingEndsIt) {
    TreeBuilder builder("templates/test/Lamp");
    EXPECT_FALSE(builder.Continue(1));
    builder.Root()->Destroy();
    // The builder must notice that its root has gone and throw, however much work it is allowed,
    // instead of building on under a dead node.
    EXPECT_THROW(builder.Continue(1000), std::runtime_error);
}

// Content downloaded with the game's data is read the same way, so no file may make the reader run out of memory or
// of stack, however it nests aliases.
TEST(YamlReader, AliasesThatMultiplyOrDeepenTheTreeAreBounded) {
    // Each line holds the previous one twice: a0 has 2 values, a1 has 4, and a39 would have 2 to
    // the power of 40. A text of forty short lines must be refused before it is expanded.
    std::string doubling = "a0: &a0 [x, x]\n";
    for (int line = 1; line < 40; ++line) {
        doubling += "a" + std::to_string(line) + ": &a" + std::to_string(line) + " [*a" + std::to_string(line - 1) +
                    ", *a" + std::to_string(line - 1) + "]\n";
    }
    const auto deepening = [](int nesting) {
        // Parentheses choose the constructor that repeats a character; braces would mean a list of
        // characters.
        const std::string open(nesting, '['), close(nesting, ']');
        return "a: &a " + open + close + "\nb: " + open + "*a" + close + "\n";
    };
    EXPECT_THAT([&] { ContentValue::Parse(doubling, "test.yaml"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("too many values once its aliases are counted")));
    // The alias sits inside as many lists as it contains, so 60 makes 120 levels, which is
    // refused, and 45 makes 90, which is accepted.
    EXPECT_THAT([&] { ContentValue::Parse(deepening(60), "test.yaml"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("nested too deeply")));
    EXPECT_NO_THROW(ContentValue::Parse(deepening(45), "test.yaml"));

    // A plain alias and a merge key are both ordinary use and must still work under these limits;
    // the merge adds x beside the mapping's own y.
    const ContentValue merged = ContentValue::Parse("a: &a {x: 1}\nb: *a\nc: {<<: *a, y: 2}\n", "test.yaml");
    EXPECT_EQ(merged.At("b").At("x").AsInteger(), 1);
    EXPECT_EQ(merged.At("c").At("x").AsInteger(), 1);
    EXPECT_EQ(merged.At("c").At("y").AsInteger(), 2);
}

TEST_F(ContentTest, TheCheckAsksEachComponent) {
    const auto files = std::make_shared<MemoryContent>();
    files->Add("scenes/Fine.yaml", "Lamp: {watts: 1}");
    files->Add("templates/Odd.yaml", "\nLamp: {watts: -1}");
    Content::Mount(files, nullptr);
    EXPECT_THAT(CheckScenesAndTemplates(),
                testing::ElementsAre(HasSubstr("templates/Odd.yaml:2: a lamp cannot give power")));
}

TEST_F(ContentTest, ASourceWithoutFoldersOfANameNeitherListsNorReadsWhatLiesInThem) {
    const auto files = std::make_shared<MemoryContent>();
    files->Add("scenes/debug/Menu.yaml", "a: 1");
    files->Add("strings/debug/en.yaml", "a: 1");
    files->Add("scenes/app/debug.yaml", "a: 1");
    files->Add("scenes/app/Start.yaml", "a: 1");
    const ContentWithoutFolders without(files, "debug");
    // The folder is hidden at whatever depth it lies, while debug.yaml stays. The list is ordered
    // by path, with capitals before small letters, and not by when files were added.
    EXPECT_THAT(without.List(""), testing::ElementsAre("scenes/app/Start.yaml", "scenes/app/debug.yaml"))
        << "a file of that name is no folder";
    EXPECT_FALSE(without.Read("scenes/debug/Menu.yaml"));
    EXPECT_TRUE(without.Read("scenes/app/debug.yaml"));
}

} // namespace
} // namespace vusk::engine
