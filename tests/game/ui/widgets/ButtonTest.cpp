/*
 * Checks buttons by tapping around the centre of a canvas and by setting their state from code.
 * The constructor writes a button template, and most tests spawn it with a few changes, then
 * compare the clicks counted, the looks that are active or the texts inside them. A state decides
 * both which look is active and whether the hit area takes touches, so the tests watch the two
 * together. The last tests use the same touches on a plain pressable and on a face that moves
 * under the finger.
 */
#include "WidgetTest.h"
#include "engine/canvas/text/Text.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"
#include "game/ui/widgets/PressFeedback.h"
#include "game/ui/widgets/Pressable.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using engine::Vec2;
using testing::ElementsAre;

/// A small button with three looks: the normal one has a SmartText and two Texts, the others a Text each.
constexpr const char* BUTTON = R"(
Rect: {size: [48, 48]}
HitArea: {}
ZVKButton: {normalState: Normal, ctaState: CTA, disabledState: Disabled}
children:
  Normal: {SmartText: {text: buy}, children: {A: {Text: {text: a}}, B: {Text: {text: b}}}}
  CTA: {Text: {text: claim}}
  Disabled: {Text: {text: sold out}}
)";

class ButtonTest : public WidgetTest {
protected:
    // The file has to exist before a test spawns anything "from: TestButton".
    ButtonTest() { Write("templates/TestButton.yaml", BUTTON); }

    /// The button with changes, such as "ZVKButton: {targetState: CTA}".
    ZVKButton& ShowButton(std::string changes = {}) {
        engine::Node& node = Show("from: TestButton\n" + changes);
        ZVKButton& button = Get<ZVKButton>(node);
        button.OnClick.Add(this, [this](engine::Vec3) { ++m_clicks; });
        return button;
    }

    // Lists the SmartTexts first and then the Texts, so the order goes by kind and not by place in
    // the tree. Looks that are not showing are inactive, which is why the search asks for all.
    static std::vector<std::string> Texts(const engine::Node& look) {
        std::vector<std::string> texts;
        for (const auto* text : look.GetComponentsInChildren<Vorlan::SmartText>(engine::Search::All)) {
            texts.push_back(text->GetText());
        }
        for (const auto* text : look.GetComponentsInChildren<engine::Text>(engine::Search::All)) {
            texts.push_back(text->GetText());
        }
        return texts;
    }

    // The order is normal, CTA, disabled. It reads each look's own switch, so more than one could
    // be reported as shown.
    static std::vector<bool> Shown(const ZVKButton& button) {
        const engine::Node& node = button.GetNode();
        return {node.Find("Normal")->IsActiveSelf(), node.Find("CTA")->IsActiveSelf(),
                node.Find("Disabled")->IsActiveSelf()};
    }

    int m_clicks = 0;
};

TEST_F(ButtonTest, ASmallButtonAnswersOverAFingersBreadthAndNoFurther) {
    ShowButton();
    // The button reaches 24 from its centre, so the taps at 34 land 10 outside it and still count.
    // The corner at (-34, 34) is about 48 away, which shows that the touch area is square and not
    // round.
    for (const Vec2 offset : {Vec2{0, 0}, Vec2{34, 0}, Vec2{0, -34}, Vec2{-34, 34}}) {
        Tap(CENTRE + offset);
    }
    EXPECT_EQ(m_clicks, 4);
    // 38 is just too far, on either axis. The touch area therefore ends somewhere between 34 and
    // 38.
    Tap(CENTRE + Vec2{38, 0});
    Tap(CENTRE + Vec2{0, 38});
    EXPECT_EQ(m_clicks, 4);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTouchUntilItIsEnabledAgain) {
    ZVKButton& button = ShowButton();
    // The look and the refusal of touches both come from this one call, and setting Normal must
    // undo both.
    button.SetState(ButtonStates::Disabled);
    EXPECT_THAT(Shown(button), ElementsAre(false, false, true));
    Tap(CENTRE);
    EXPECT_EQ(m_clicks, 0);

    button.SetState(ButtonStates::Normal);
    EXPECT_THAT(Shown(button), ElementsAre(true, false, false));
    Tap(CENTRE);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, WithoutADisabledLookItShowsTheNormalOneAndStillRefusesTouches) {
    // The tilde clears the reference to the disabled look, and its node is switched off because
    // the button no longer controls it.
    ZVKButton& button = ShowButton("ZVKButton: {disabledState: ~}\nchildren: {Disabled: {active: false}}");
    // Going through CTA first proves that the normal look is chosen for Disabled and is not just
    // left over from the start.
    button.SetState(ButtonStates::CTA);
    button.SetState(ButtonStates::Disabled);
    EXPECT_THAT(Shown(button), ElementsAre(true, false, false));
    EXPECT_FALSE(button.GetHitArea()->IsEnabled());
    Tap(CENTRE);
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(ButtonTest, TheAuthoredLookAndOneAskedForBeforeCreationShowAtOnce) {
    ZVKButton& authored = ShowButton("ZVKButton: {targetState: CTA}");
    EXPECT_THAT(Shown(authored), ElementsAre(false, true, false));
    EXPECT_EQ(authored.CurrentState(), ButtonStates::CTA);

    // The node is spawned inactive, so the state is set before the button has started. Waking it
    // must apply that state and not fall back to the authored one.
    engine::Node& asleep = Spawn("{from: TestButton, active: false}", &Canvas());
    Get<ZVKButton>(asleep).SetState(ButtonStates::Disabled);
    asleep.SetActive(true);
    EXPECT_EQ(Get<ZVKButton>(asleep).CurrentState(), ButtonStates::Disabled);
    EXPECT_FALSE(Get<HitArea>(asleep).IsEnabled());
}

TEST_F(ButtonTest, TextsGoToEveryLookOrToOne) {
    ZVKButton& button = ShowButton();
    const engine::Node& node = button.GetNode();
    EXPECT_EQ(button.GetText(), "sold out") << "the last look with a text";

    // The normal look holds one SmartText and two Texts, and all three change. Looks that are
    // hidden get the text too.
    button.SetText("Go");
    EXPECT_THAT(Texts(*node.Find("Normal")), ElementsAre("Go", "Go", "Go"));
    EXPECT_THAT(Texts(*node.Find("CTA")), ElementsAre("Go"));

    // Only the named look changes; the other two keep "Go" from the call before.
    button.SetText(ButtonStates::CTA, "Now!");
    EXPECT_THAT(Texts(*node.Find("Normal")), ElementsAre("Go", "Go", "Go"));
    EXPECT_THAT(Texts(*node.Find("CTA")), ElementsAre("Now!"));
    EXPECT_THAT(Texts(*node.Find("Disabled")), ElementsAre("Go"));
}

TEST_F(ButtonTest, PressAndReleaseAreRaisedWithoutASelectable) {
    ZVKButton& button = ShowButton();
    std::string heard;
    button.OnButtonPressed.Add(this, [&] { heard += "pressed "; });
    button.OnButtonReleased.Add(this, [&] { heard += "released "; });
    Tap(CENTRE);
    EXPECT_EQ(heard, "pressed released ");
}

TEST_F(ButtonTest, OverridesAloneTakeTouchesWhileTheyAreListed) {
    engine::Node& node =
        Show("{from: TestButton, children: {Other: {Rect: {size: 10, position: [300, 0]}, HitArea: {}}}}");
    Get<ZVKButton>(node).OnClick.Add(this, [this](engine::Vec3) { ++m_clicks; });
    HitAreaRegistry::Instance().RegisterOverrideHitArea(Get<HitArea>(node, "Other"));
    Tap(CENTRE);
    EXPECT_EQ(m_clicks, 0);
    // The registry is shared through Instance(), so the override has to be taken out again for
    // touches to reach the button.
    HitAreaRegistry::Instance().ClearOverrides();
    Tap(CENTRE);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, APressableFollowsAFingerThatSlidesOffAndBack) {
    engine::Node& node = Show("{Rect: {size: 100}, HitArea: {}, Pressable: {}}");
    std::string heard;
    auto& pressable = Get<Pressable>(node);
    pressable.OnPressDown.Add(this, [&](engine::Vec3) { heard += "down "; });
    pressable.OnPressUp.Add(this, [&](engine::Vec3) { heard += "up "; });
    Press(CENTRE);
    // The area reaches 50 from the centre, so 200 is well outside. Leaving counts as an up and
    // returning as a new down, which makes two pairs from one touch.
    Send(engine::PointerMoved{CENTRE + Vec2{200, 0}});
    Send(engine::PointerMoved{CENTRE});
    Release(CENTRE);
    EXPECT_EQ(heard, "down up down up ");
}

TEST_F(ButtonTest, AFaceSinksWhilePressedAndSpringsPastItsSizeOnRelease) {
    engine::Node& node = Show("{from: TestButton, PressFeedback: {face: Normal}}");
    const auto& face = Get<engine::RectTransform>(node, "Normal");
    // Copied by value, because face refers to the live transform that is about to move.
    const Vec2 rest = face.AnchoredPosition();

    Press(CENTRE);
    Frames(2);
    // Up is positive here, so sinking by 6 lowers y.
    EXPECT_NEAR(face.AnchoredPosition().y, rest.y - 6, 0.01f);
    EXPECT_TRUE(Get<PressFeedback>(node).IsDown());

    Release(CENTRE);
    float largest = 0;
    // The spring peaks between frames that the test does not know, so it keeps the largest scale
    // of five. The peak must lie above 1.04 and not above 1.06, and after the fifth frame the face
    // must be back at exactly its place and size.
    for (int frame = 0; frame < 5; ++frame) {
        largest = std::max(largest, face.GetNode().LocalScale().x);
        Frames();
    }
    EXPECT_GT(largest, 1.04f);
    EXPECT_LE(largest, 1.06f);
    EXPECT_EQ(face.AnchoredPosition(), rest);
    EXPECT_EQ(face.GetNode().LocalScale(), (Vec2{1, 1}));
}

} // namespace
} // namespace vusk::game
