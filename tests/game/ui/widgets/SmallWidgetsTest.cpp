/*
 * Checks small display widgets one at a time: a pager, a fill bar, a percentage text, a set of
 * badges and a colour changer. Each test spawns the widget with the nodes it writes to, sets a
 * value and reads the result from the text, size, colour or active switch of those nodes. The edge
 * cases matter most here, such as wrapping, empty lists and values out of range.
 */
#include "WidgetTest.h"
#include "base/Culture.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/text/Text.h"
#include "game/ui/bars/Badge.h"
#include "game/ui/bars/BadgeUI.h"
#include "game/ui/widgets/ColorChanger.h"
#include "game/ui/widgets/Paginator.h"
#include "game/ui/widgets/PercentageFillBar.h"
#include "game/ui/widgets/PercentageFillText.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::Pair;

class SmallWidgetsTest : public WidgetTest {};

TEST_F(SmallWidgetsTest, PagesWrapAroundAndNameTheirItems) {
    engine::Node& node = Show("{Paginator: {text: Label}, children: {Label: {Text: {}}}}");
    auto& pages = Get<Paginator>(node);
    std::vector<std::pair<int, int>> heard;
    // 25 items at 10 a page make three pages: 0 to 9, 10 to 19 and 20 to 24. Setting up does not
    // call the listener; only a page change does.
    pages.Initialise(25, 10, [&](int first, int last) { heard.emplace_back(first, last); });
    EXPECT_EQ(pages.NumPages(), 3);
    EXPECT_TRUE(heard.empty());

    // From the last page, Next wraps to the first and Previous wraps back. SetPage(-1) also means
    // the last page, and is reported although that page is already showing.
    pages.Last();
    pages.Next();
    pages.Previous();
    pages.SetPage(-1);
    EXPECT_THAT(heard, ElementsAre(Pair(20, 24), Pair(0, 9), Pair(20, 24), Pair(20, 24)));
    // Pages count from 0 in code but from 1 in the label.
    EXPECT_EQ(Get<engine::Text>(node, "Label").GetText(), "Page 3/3");

    heard.clear();
    // No items still make one page. Its range of 0 to -1 is empty, so a loop from first to last
    // does nothing.
    pages.Initialise(0, 10, [&](int first, int last) { heard.emplace_back(first, last); });
    pages.First();
    EXPECT_EQ(pages.NumPages(), 1);
    EXPECT_THAT(heard, ElementsAre(Pair(0, -1)));
}

TEST_F(SmallWidgetsTest, AFillBarHoldsItsShareToTheBounds) {
    engine::Node& node = Show(R"(
Rect: {size: [200, 40]}
PercentageFillBar: {fillImage: Fill, boundsRect: .}
children: {Fill: {Rect: {anchor: Left, size: [10, 30]}}}
)");
    auto& bar = Get<PercentageFillBar>(node);
    const auto& fill = Get<engine::RectTransform>(node, "Fill");
    // A quarter of the 200 wide bounds is 50, and shares outside 0 to 1 are held to the ends. NaN
    // is neither below nor above a bound, so a plain clamp would pass it on; it has to end as 0.
    // The height of 30 stays as authored.
    for (const auto [share, width] : {std::pair{0.25f, 50.0f}, {1.5f, 200.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}}) {
        bar.SetPercentage(share);
        EXPECT_EQ(fill.Size(), (engine::Vec2{width, 30})) << share;
    }
}

TEST_F(SmallWidgetsTest, APercentageDropsTrailingZeros) {
    engine::Node& node = Show("{Text: {}, PercentageFillText: {}}");
    Get<PercentageFillText>(node).SetValue(50);
    EXPECT_EQ(Get<engine::Text>(node).GetText(), "50%");
    Get<PercentageFillText>(node).SetValue(12.5f);
    // The decimal separator depends on the device's culture, so the expected text is put together
    // with it.
    EXPECT_EQ(Get<engine::Text>(node).GetText(), "12" + Culture::Device().NumberDecimalSeparator() + "5%");
}

TEST_F(SmallWidgetsTest, OneBadgeShowsAtATimeAndCountsStopAtNine) {
    engine::Node& node = Show(R"(
BadgeUI: {exclaimBadge: Alert, newBadge: New, countBadge: Count}
children: {Alert: {Badge: {}}, New: {Badge: {}}, Count: {CountBadge: {text: Label}, children: {Label: {SmartText: {}}}}}
)");
    auto& badges = Get<BadgeUI>(node);
    // Reads the switches anew at each call, in the order alert, new, count.
    const auto shown = [&] {
        return std::vector{node.Find("Alert")->IsActiveSelf(), node.Find("New")->IsActiveSelf(),
                           node.Find("Count")->IsActiveSelf()};
    };
    // 9 is the last count that is written out; from 10 on the label stays "9+".
    badges.SetBadge(BadgeTypes::Count, 9);
    EXPECT_EQ(Get<Vorlan::SmartText>(node, "Count/Label").GetText(), "9");
    badges.SetBadge(BadgeTypes::Count, 10);
    EXPECT_EQ(Get<Vorlan::SmartText>(node, "Count/Label").GetText(), "9+");
    EXPECT_THAT(shown(), ElementsAre(false, false, true));
    // Another type must hide the count badge, and None hides all three.
    badges.SetBadge(BadgeTypes::New);
    EXPECT_THAT(shown(), ElementsAre(false, true, false));
    badges.SetBadge(BadgeTypes::None);
    EXPECT_THAT(shown(), ElementsAre(false, false, false));
}

TEST_F(SmallWidgetsTest, AColourChangerTakesTheImagesColourAndFollowsItsAnimation) {
    engine::Node& still = Show("{Image: {color: Ember}, ColorChanger: {}}");
    // The changer takes over the authored colour and leaves the image with the default one, so the
    // colour is not applied twice.
    EXPECT_EQ(Get<engine::Image>(still).GetColor(), engine::Color{});
    EXPECT_EQ(Get<ColorChanger>(still).GetColor(), *engine::Color::Parse("Ember"));
    EXPECT_EQ(Get<ColorChanger>(still).LastColor(), *engine::Color::Parse("Ember"));

    engine::Node& animated = Show(R"(
Image: {color: Ember}
ColorChanger: {}
Animator: {controller: {length: 1, ease: step, tracks: {.: {ColorChanger.color: {0: Ember, 0.5: Sky}}}}}
)");
    // With step easing the colour jumps at 0.5 without blending, so at 0.7 it must be exactly Sky.
    RunFor(0.7);
    EXPECT_EQ(Get<ColorChanger>(animated).LastColor(), *engine::Color::Parse("Sky"));
}

} // namespace
} // namespace vusk::game
