/*
 * Checks the helpers that show, hide and fill nodes, above all when the target is null, destroyed,
 * under a hidden parent or without a localiser. In the first test, getting through the calls
 * without a crash is most of the proof.
 */
#include "game/ui/widgets/UIExtensions.h"
#include "WidgetTest.h"
#include "engine/canvas/text/Text.h"

namespace vusk::game {
namespace {

class UIExtensionsTest : public WidgetTest {};

TEST_F(UIExtensionsTest, MissingAndDestroyedTargetsAreIgnored) {
    engine::Node& node = Show("{children: {Label: {Text: {text: x}}}}");
    engine::Ref<engine::Text> gone = &Get<engine::Text>(node, "Label");
    node.Find("Label")->Destroy();
    // The label is gone only after a frame has run, so the reference is tried after that.
    Frames();

    // A bare nullptr does not say which overload is meant, so the casts choose one.
    UIExtensions::Hide(static_cast<engine::Node*>(nullptr));
    UIExtensions::Show(gone);
    UIExtensions::SetText(gone.Get(), "y");
    UIExtensions::SetText(static_cast<engine::Text*>(nullptr), "{0}", {1});
    UIExtensions::SetLocalisedText(static_cast<engine::Text*>(nullptr), "ERROR");
    EXPECT_FALSE(UIExtensions::IsInputActive(nullptr));
}

TEST_F(UIExtensionsTest, ToggleFlipsTheOwnSwitchUnderAHiddenParent) {
    engine::Node& node = Show("{active: false, children: {Child: {}}}");
    engine::Node& child = *node.Find("Child");
    // The child is switched on but not active, as its parent is hidden. A toggle that went by
    // IsActive would switch it on again instead of off.
    UIExtensions::ToggleVisible(&child);
    EXPECT_FALSE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActive());
    UIExtensions::ToggleVisible(&child);
    node.SetActive(true);
    EXPECT_TRUE(child.IsActive());
}

TEST_F(UIExtensionsTest, ParametersNeedALocaliser) {
    engine::Node& node = Show("{Text: {text: as written}}");
    auto& text = Get<engine::Text>(node);
    // Without a localiser there is no key to fill the parameters into, so the text stays. SetText
    // brings its own format and needs none.
    UIExtensions::SetLocalisedTextParams(&text, {5});
    EXPECT_EQ(text.GetText(), "as written");
    UIExtensions::SetText(&text, "{0} of {1}", {3, 4});
    EXPECT_EQ(text.GetText(), "3 of 4");
}

} // namespace
} // namespace vusk::game
