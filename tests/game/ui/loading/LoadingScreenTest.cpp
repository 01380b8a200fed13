/*
 * Checks the loading screen through its real template: each test hands it progress or a platform
 * id and reads back the fill and the texts that a player would see.
 */
#include "game/ui/loading/LoadingScreen.h"
#include "../widgets/WidgetTest.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using Step = App::LoadStep;

class LoadingScreenTest : public WidgetTest {
protected:
    LoadingScreenTest() : m_node(Show("{from: ui/loading/LoadingScreen}")), m_screen(Get<LoadingScreen>(m_node)) {}

    std::string Shown(std::string_view path) const { return Get<Vorlan::SmartText>(m_node, path).GetText(); }

    // Declared before m_screen, because members are initialised in this order and m_screen is
    // looked up in this node.
    engine::Node& m_node;
    LoadingScreen& m_screen;
};

TEST_F(LoadingScreenTest, TheBarFollowsTheBootAndTheSceneAndNeverMovesBack) {
    EXPECT_EQ(m_screen.Fill(), 0);
    m_screen.ShowProgress(LoadingScreen::Progress(Step::InitialisePlatformServices, 0));
    EXPECT_NEAR(m_screen.Fill(), 0.143, 0.001);
    EXPECT_EQ(Shown("Progress/Percent"), "14%");

    m_screen.ShowProgress(LoadingScreen::Progress(Step::StartGame, 0.5f));
    EXPECT_NEAR(m_screen.Fill(), 0.714, 0.001);
    EXPECT_EQ(Shown("Progress/Percent"), "71%");

    // The same step reported again from 0 must leave both the fill of 0.714 and its 71% standing,
    // since progress counts only when it takes the bar further.
    m_screen.ShowProgress(LoadingScreen::Progress(Step::StartGame, 0));
    EXPECT_NEAR(m_screen.Fill(), 0.714, 0.001) << "a new scene load starting at nothing";
    EXPECT_EQ(Shown("Progress/Percent"), "71%");
}

TEST_F(LoadingScreenTest, OnlyARealPlatformIdIsShown) {
    for (const std::int64_t id : {0, -5}) {
        m_screen.SetTessixID(id);
        EXPECT_EQ(Shown("Id"), "");
    }
    m_screen.SetTessixID(4711);
    EXPECT_EQ(Shown("Id"), "VorlanPlus ID: 4711");
    EXPECT_EQ(Shown("Version").substr(0, 1), "v");
}

} // namespace
} // namespace vusk::game
