/*
 * Opens three popups in the running game, two by taps and one through the manager, and checks that
 * the last one pops open and that each sorts above the one below.
 */
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::ElementsAre;

using StackGameTest = test::GameTest;

// Gives -1 if the scene is not loaded, or if its first root has no popup or the popup has no
// canvas.
int OrderOf(const std::string& scene) {
    const engine::Scene* found = engine::Scenes::Find(scene);
    const Popup* popup = found ? found->Roots().front()->GetComponent<Popup>() : nullptr;
    return popup && popup->PopupCanvas() ? popup->PopupCanvas()->SortingOrder() : -1;
}

TEST_F(StackGameTest, EachPopupPopsOpenOverTheOneBelow) {
    Play("wait-ready\ntap TopBar/Settings\nwait-for Links/Language\ntap Links/Language\n"
         "wait-for LanguageSelection/Panel/Close");
    ASSERT_EQ(ManagerCollection::Get<SceneTransitionManager>()->ShowPopup(PopupType::ErrorMessage),
              SceneTransitionManager::ShowPopupResult::Shown);
    // The request only starts the load, so the panel can be looked up once the scene exists.
    m_game.WaitUntil([] { return engine::Scenes::Find("ErrorMessage"); }, "the error popup");

    const engine::Node& panel = *engine::Scenes::Find("ErrorMessage")->Roots().front()->Find("Panel");
    std::vector<float> scales;
    // The scale is read before each frame, so the first sample is the start of the pop. It must
    // begin below 0.9, overshoot past 1.02 and rest at 1 by the twelfth sample.
    for (int frame = 0; frame < 12; ++frame) {
        scales.push_back(panel.LocalScale().x);
        m_game.Frames();
    }
    EXPECT_LT(scales.front(), 0.9f);
    EXPECT_GT(*std::ranges::max_element(scales), 1.02f);
    EXPECT_FLOAT_EQ(scales.back(), 1);

    EXPECT_THAT(ManagerCollection::Get<SceneTransitionManager>()->PopupStack(),
                ElementsAre("Settings", "LanguageSelection", "ErrorMessage"));
    EXPECT_GE(OrderOf("LanguageSelection"), OrderOf("Settings") + SceneTransitionManager::POPUP_SORTING_OFFSET);
    EXPECT_GE(OrderOf("ErrorMessage"), OrderOf("LanguageSelection") + SceneTransitionManager::POPUP_SORTING_OFFSET);
}

} // namespace
} // namespace vusk::game
