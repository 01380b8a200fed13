/*
 * Asks the engine's EventSystem which node lies at the middle of the screen and compares its name
 * with the expected one. Each test shows a small tree written as text, in which several hit areas
 * compete for that point. What decides is the sorting of canvases, the switches that take an area
 * out of touch, and the overrides held by the HitAreaRegistry.
 */
#include "game/dungeon/hitareas/HitArea.h"
#include "engine/input/EventSystem.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"
#include "game/ui/widgets/WidgetTest.h"

namespace vusk::game {
namespace {

/// Hit areas at the middle of the screen, as the pointer finds them.
class HitAreaTest : public WidgetTest {
protected:
    static std::string HitAtCentre() {
        const engine::Node* node = engine::Global<engine::EventSystem>().NodeAt(CENTRE);
        return node ? node->Name() : "nothing";
    }
};

TEST_F(HitAreaTest, TheCanvasSortedLaterWinsWhateverTheDrawingOrderWithin) {
    // Low is drawn after High within the outer canvas, but High's own canvas sorts above Low's.
    Show(R"(
children:
  High: {Rect: {size: 100}, Canvas: {overrideSorting: true, order: 2}, HitArea: {}}
  Low: {Rect: {size: 100}, Canvas: {overrideSorting: true, order: 1}, HitArea: {}}
)");
    EXPECT_EQ(HitAtCentre(), "High");
}

TEST_F(HitAreaTest, WhatCannotBeTouchedIsPassedOver) {
    struct Case {
        const char* top;
        const char* hit;
    };
    for (const Case& c : {
             // Top comes after Below, so it wins unless something takes it out, as the last case
             // confirms. Inner is still hit because it ignores the group of its parent, which
             // blocks nothing for it.
             Case{"{Rect: {size: 100}, HitArea: {raycastTarget: false}}", "Below"},
             Case{"{Rect: {size: 100}, HitArea: {enabled: false}}", "Below"},
             Case{"{Rect: {size: 100}, CanvasGroup: {blocksRaycasts: false}, HitArea: {}}", "Below"},
             Case{"{CanvasGroup: {blocksRaycasts: false}, children: {Inner: {Rect: {size: 100}, "
                  "CanvasGroup: {ignoreParentGroups: true}, HitArea: {}}}}",
                  "Inner"},
             Case{"{Rect: {size: 100}, HitArea: {}}", "Top"},
         }) {
        engine::Node& node =
            Show(std::string("{children: {Below: {Rect: {size: 100}, HitArea: {}}, Top: ") + c.top + "}}");
        EXPECT_EQ(HitAtCentre(), c.hit) << c.top;
        // The tree is removed and the frames run on, so that the next case meets only its own
        // areas.
        node.Destroy();
        Frames();
    }
}

TEST_F(HitAreaTest, AnOverrideThatIsSwitchedOffStillShieldsTheRestUntilCleared) {
    engine::Node& node = Show(R"(
children:
  Button: {Rect: {size: 100}, HitArea: {}}
  Guide: {Rect: {size: 100, position: [200, 0]}, HitArea: {}}
)");
    HitArea& guide = Get<HitArea>(node, "Guide");
    // Guide is 100 wide and stands 200 to the side, so the middle is over Button alone. The
    // override still makes Button unreachable.
    HitAreaRegistry::Instance().RegisterOverrideHitArea(guide);
    EXPECT_EQ(HitAtCentre(), "nothing");
    guide.SetEnabled(false);
    EXPECT_EQ(HitAtCentre(), "nothing");
    HitAreaRegistry::Instance().ClearOverrides();
    EXPECT_EQ(HitAtCentre(), "Button");
}

} // namespace
} // namespace vusk::game
