/*
 * Works the widgets as a finger and a keyboard would and checks what they report, show and offer.
 * Taps aim at the middle of the screen, where a node without an anchor lies, while controls
 * anchored at the bottom left have local positions equal to screen positions. That makes the
 * expected values easy to work out from the sizes in the YAML.
 */
#include "CanvasTest.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/Button.h"
#include "engine/canvas/widgets/Dropdown.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/canvas/widgets/Scrollbar.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/canvas/widgets/Toggle.h"

namespace vusk::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using ControlsTest = CanvasTest;

struct Counter final : Component {
    static void Describe(Type<Counter>& type) { type.Action("Add", &Counter::Add); }
    void Add(float amount) { total += amount; }

    float total = 0;
};

TEST_F(ControlsTest, AButtonCallsItsActionUnlessAGroupDisablesIt) {
    m_engine->Types().Add<Counter>();
    Node& panel = Show(R"yaml(
Counter: {}
CanvasGroup: {}
children:
  Buy: {Image: {raycastTarget: true}, Button: {onClick: "/:Add(2)"}}
)yaml");
    Tap(CENTRE);
    Get<CanvasGroup>(panel).SetInteractable(false);
    Tap(CENTRE);
    // Two taps but one sum of 2: the second tap fell on a disabled group.
    EXPECT_EQ(Get<Counter>(panel).total, 2);
    EXPECT_TRUE(Tappables().empty());
}

TEST_F(ControlsTest, OneToggleOfAGroupStaysOn) {
    Node& tabs = Show(R"(
ToggleGroup: {}
children:
  A: {Rect: {anchor: BottomLeft, size: 100}, Image: {raycastTarget: true}, Toggle: {group: /, isOn: true, onMark: ../Page}}
  B: {Rect: {size: 100}, Image: {raycastTarget: true}, Toggle: {group: /}}
  Page: {}
)");
    Tap(CENTRE);
    // The second tap on B must not switch it off, as that would leave the group with none on.
    Tap(CENTRE);
    EXPECT_EQ(Get<ToggleGroup>(tabs).ActiveToggle(), &Get<Toggle>(tabs, "B"));
    // Page is the mark of A, so it goes when B takes over.
    EXPECT_FALSE(tabs.Find("Page")->IsActive());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
    Node& node = Show(R"(
Rect: {anchor: BottomLeft, size: [200, 40]}
Image: {raycastTarget: true}
Slider: {min: 10, max: 20, wholeNumbers: true, fill: Fill}
children: {Fill: {Rect: {anchor: Stretch}}}
)");
    std::vector<float> heard;
    Get<Slider>(node).OnValueChanged.Add(this, [&](float value) { heard.push_back(value); });
    Drag({103, 20}, {600, 500});
    Get<Slider>(node).SetValue(13);
    // 103 / 200 of the range is 15.15, rounded to 15. At x = 600 the value stops at 20, although
    // the finger has left the control. The release changes nothing and is not reported, while
    // SetValue is.
    EXPECT_THAT(heard, ElementsAre(15, 20, 13));
    // (13 - 10) / 10 of 200 pixels.
    EXPECT_THAT(Bounds(node, "Fill"), IsBox(0, 0, 60, 40));
}

TEST_F(ControlsTest, AScrollbarsHandleDoesNotJumpWhenGrabbed) {
    Node& node = Show(R"(
Rect: {anchor: BottomLeft, size: [40, 200]}
Image: {raycastTarget: true}
Scrollbar: {direction: TopToBottom, size: 0.5, handle: Handle}
children: {Handle: {Rect: {anchor: Stretch}}}
)");
    Drag({20, 190}, {20, 160});
    // The handle is 100 long and can travel 100, so 30 pixels down are 0.3. The grab at 190 is 10
    // below the handle's top, and that distance is kept.
    EXPECT_NEAR(Get<Scrollbar>(node).Value(), 0.3, 0.001);
    EXPECT_THAT(Bounds(node, "Handle"), IsBox(0, 70, 40, 170));
}

TEST_F(ControlsTest, AnInputFieldEditsByCharactersWhileItHasTheKeyboard) {
    Node& node = Show(R"(
Rect: {size: [200, 60]}
Image: {raycastTarget: true}
InputField: {label: Label, characterLimit: 4}
children: {Label: {Text: {}}}
)");
    auto& field = Get<InputField>(node);
    // Returning zero drops the typed character.
    field.SetValidator([](std::u32string_view, int, char32_t typed) { return typed == U'?' ? U'\0' : typed; });
    std::vector<std::string> ended;
    field.OnEndEdit.Add(this, [&](const std::string& text) { ended.push_back(text); });

    Send(TextTyped{"unheard"});
    Tap(CENTRE);
    // With "?" refused and the limit at 4 characters, "aébc" remains. Two steps left put the caret
    // behind "é", which Backspace removes whole although it is two bytes. The later Backspace at
    // the start and Delete at the end find nothing to remove.
    Send(TextTyped{"a?ébcd"});
    for (const Key key :
         {Key::Left, Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::End, Key::Delete, Key::Enter}) {
        Send(KeyPressed{key});
    }
    Tap(CENTRE);
    Send(TextTyped{"ü"});
    // A tap elsewhere ends the edit just as Enter does.
    Tap({10, 10});
    EXPECT_THAT(ended, ElementsAre("abc", "abcü"));
    EXPECT_EQ(Get<Text>(node, "Label").GetText(), "abcü");
}

TEST_F(ControlsTest, ADropdownOffersItsOptionsOverEverythingElse) {
    Write("templates/Option.yaml",
          "{Rect: {size: 60}, Image: {raycastTarget: true}, Button: {}, children: {Label: {Text: {}}}}");
    Node& node = Show(R"(
Rect: {size: [200, 60]}
Image: {raycastTarget: true}
Dropdown: {label: Label, item: "template:Option", options: [Mine, Forge, Moat]}
children: {Label: {Text: {}}}
)");
    Tap(CENTRE);
    const std::vector<ScreenItem> offered = Tappables();
    // The three options and one more tappable item; the options come last, in their order.
    ASSERT_EQ(offered.size(), 4U);
    EXPECT_EQ(offered.back().text, "Moat");
    Tap(offered.back().area.Centre());
    EXPECT_EQ(Get<Dropdown>(node).Value(), 2);
    // The list is gone after the choice, and the dropdown itself shows the chosen text.
    ASSERT_EQ(Tappables().size(), 1U);
    EXPECT_EQ(Tappables()[0].text, "Moat");
}

} // namespace
} // namespace vusk::test
