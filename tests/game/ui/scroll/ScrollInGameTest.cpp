/*
 * Plays the scrolling list in the running game: it starts the game, puts the kit's list on the
 * stage canvas and fills twelve row nodes from ten thousand elements. Input then goes through the
 * game's driver as a drag, a wheel turn and a pull past the end. The texts visible on screen show
 * whether the reused rows carry the right titles.
 */
#include "desktop/GameHost.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "game/app/App.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "support/GameTest.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using engine::Vec2;

/// Names each row of the kit after its element.
class RowTitles final : public ScrollRectContentPopulator {
public:
    void PopulateChild(engine::Node& child, int index) override {
        child.Find("Title")->GetComponent<Vorlan::SmartText>()->SetText("Row " + std::to_string(index + 1));
    }
};

using ScrollInGameTest = test::GameTest;

TEST_F(ScrollInGameTest, TenThousandRowsScrollOnTheGamesScreenWithTwelveChildren) {
    m_game.Start();
    m_game.WaitUntil(App::HasInitialized, "the game");
    // The engine exists only once the game has started, and the type must be known before
    // AddComponent below uses it.
    m_game.Host().GetEngine().Types().Add<RowTitles>();

    engine::Node& canvas = engine::Instantiate(engine::LoadTemplate("stage/StageCanvas"));
    engine::Node& list = engine::Instantiate(engine::LoadTemplate("ui/kit/ScrollList"), &canvas);
    list.GetComponent<engine::RectTransform>()->SetSizeDelta({620, 900});
    engine::Node& content = *list.Find("Viewport/Content");
    const engine::Node& row = engine::LoadTemplate("ui/kit/ListRow");
    // A height of 900 holds 900 / 104, about 8.7 rows, so at most ten are partly in view and
    // twelve leave two to spare.
    for (int i = 0; i < 12; ++i) {
        engine::Instantiate(row, &content);
    }
    auto& layout = *content.GetComponent<ScrollRectContentLayout>();
    layout.SetElementSize(104);
    layout.SetPopulator(&list.AddComponent<RowTitles>());
    layout.SetElementCount(10'000);
    m_game.Frames(3);
    layout.Repopulate();
    m_game.Frames();

    const auto shownTitles = [&content] {
        std::vector<std::string> titles;
        for (const engine::ScreenItem& item : engine::VisibleTexts()) {
            // Texts from the whole screen come in here, so those outside the list are dropped, as
            // are rows of which less than 20 is in view.
            if (item.node->IsWithin(content) && item.text.starts_with("Row ") && item.area.Height() >= 20) {
                titles.push_back(item.text);
            }
        }
        return titles;
    };
    EXPECT_THAT(shownTitles(), testing::Contains("Row 1"));

    // The driver's drag runs through the desktop's own input, a little at a time.
    const Vec2 middle = engine::Screen::Size() / 2;
    auto& scroll = *list.GetComponent<SproingyScrollRect>();
    m_game.Drag(middle, middle + Vec2{0, 400}, 0.2);
    EXPECT_GT(scroll.Velocity().y, 500);
    m_game.Wait(6);
    EXPECT_EQ(scroll.Velocity(), Vec2{});
    const float coasted = scroll.Content()->AnchoredPosition().y;
    // The finger moved only 400, so most of this distance comes from the coasting after its
    // release.
    EXPECT_GT(coasted, 1000);

    m_game.Send(engine::PointerMoved{middle});
    m_game.Send(engine::WheelTurned{{0, -10}});
    // Ten notches at 60 each make 600.
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, coasted + 600, 0.5);

    scroll.SetVerticalNormalizedPosition(0);
    m_game.Frames(2);
    // The list already stands at its end, where the normalised position is 0, so this pull
    // overshoots and has to spring back within the second.
    m_game.Drag(middle, middle + Vec2{0, 300}, 0.2);
    m_game.Wait(1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4);
    EXPECT_THAT(shownTitles(), testing::Contains("Row 10000"));
    EXPECT_EQ(content.ChildCount(), 12);
    m_game.Screenshot(m_dataFolder.Path() + "/TenThousandRows.png");
}

} // namespace
} // namespace vusk::game
