/*
 * Runs the popup's scroll routine on a small scroll view and measures where the card ends up in
 * world space. The fixture doubles as the manager collection, so the routine's input block can be
 * read back from the fixture's own InputManager.
 */
#include "engine/Time.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/monsters/MonsterCollectionPopup.h"
#include "game/ui/InputManager.h"
#include "game/ui/widgets/WidgetTest.h"

namespace vusk::game {
namespace {

/// The collection's scroll view of 600 over a content of 3000, with one card far down, and the input switch.
class CollectionScrollTest : public WidgetTest, public IManagerCollection {
protected:
    CollectionScrollTest() {
        // Registered before anything is spawned, so that a manager lookup made during the set-up
        // already reaches this fixture.
        ManagerCollection::SetCollection(*this);
        m_input = Spawn("{InputManager: {}}").GetComponent<InputManager>();
        engine::Node& root = Show(R"(
Rect: {size: [400, 600]}
Image: {raycastTarget: true}
MonsterCollectionPopup: {scrollRect: /}
SproingyScrollRect: {content: Viewport/Content, viewport: Viewport, horizontal: false}
children:
  Viewport:
    Rect: {anchor: Stretch, pivot: [0, 1]}
    RectMask: {}
    children:
      Content:
        Rect: {anchor: StretchTop, pivot: [0, 1], size: [0, 3000]}
        children:
          Card: {Rect: {anchor: Top, size: [100, 200], position: [0, -1700]}}
)");
        m_popup = &Get<MonsterCollectionPopup>(root);
        m_view = &Get<engine::RectTransform>(root);
        m_card = &Get<engine::RectTransform>(root, "Viewport/Content/Card");
    }

    // Answers for InputManager alone; a lookup of any other manager gets null.
    engine::Component* GetManager(const std::type_info& type) const override {
        return type == typeid(InputManager) ? m_input : nullptr;
    }

    /// How far the card's centre lies above the view's.
    float Offset() const { return m_card->WorldBounds().Centre().y - m_view->WorldBounds().Centre().y; }
    bool Blocked() const { return !m_input->IsEnabled(); }

    InputManager* m_input = nullptr;
    MonsterCollectionPopup* m_popup = nullptr;
    engine::RectTransform* m_view = nullptr;
    engine::RectTransform* m_card = nullptr;
};

TEST_F(CollectionScrollTest, TheTutorialScrollBringsTheCardToTheMiddleSmoothlyWithInputBlocked) {
    const float start = Offset();
    // The card lies about 1700 down the content and the view's middle 300 down, so the offset
    // begins near -1400, give or take half the card's height.
    ASSERT_LT(start, -1000);
    m_popup->SetLerpTarget(m_card);
    m_popup->StartRoutine(m_popup->PerformNUFLerp(0.5F));
    EXPECT_TRUE(Blocked());
    RunFor(0.25);
    EXPECT_TRUE(Blocked());
    // The offset is negative, so from -1400 these two bounds ask for a value between -1120 and
    // -280 at half time.
    EXPECT_GT(Offset(), start * 0.8F) << "well on its way";
    EXPECT_LT(Offset(), start * 0.2F) << "but not there yet";
    // 0.25 + 0.3 passes the duration of 0.5, so the routine has finished and must have given input
    // back.
    RunFor(0.3);
    EXPECT_NEAR(Offset(), 0, 1);
    EXPECT_FALSE(Blocked());
}

TEST_F(CollectionScrollTest, ACentredCardStaysAndNoTimeJumpsThereAtOnce) {
    m_popup->SetLerpTarget(m_card);
    m_popup->StartRoutine(m_popup->PerformNUFLerp(0));
    // No time has been run since the start, so with a duration of 0 the whole scroll, input
    // release included, happens inside StartRoutine.
    EXPECT_NEAR(Offset(), 0, 1);
    EXPECT_FALSE(Blocked());

    // Armed again with the card in the middle: nothing moves, yet input waits for the whole duration.
    m_popup->SetLerpTarget(m_card);
    m_popup->StartRoutine(m_popup->PerformNUFLerp(0.5F));
    RunFor(0.25);
    EXPECT_NEAR(Offset(), 0, 1);
    EXPECT_TRUE(Blocked());
    RunFor(0.3);
    EXPECT_FALSE(Blocked());
}

} // namespace
} // namespace vusk::game
