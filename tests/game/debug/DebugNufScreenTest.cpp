#include "game/debug/DebugNufScreen.h"
#include "game/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

TEST(DebugNufScreenTest, CompletingNowLeavesOutWhatWaitsSpeaksPointsOrOnlyChangesTheScreen) {
    const std::pair<const char*, bool> cases[] = {
        {"WaitForPopupAction", true},
        {"TutorialMessageAction", true},
        {"LimitInteractionAction", true},
        {"DarkenateAction", true},
        {"FingerElementAction", true},
        {"NUFPrestigePerformAction", true},
        {"NUFForceRaidTapToWinAction", true},
        {"PrestigeBackAction", true},
        // The prestige's start hides the bars and the scroll moves the collection: neither lasts.
        {"NUFPrestigeStartAction", true},
        {"ScrollMonsterCollectionAction", true},
        {"UnlockGameAreaAction", false},
        {"GiveChestRewardAction", false},
        {"HideDarkenatorAction", false},
    };
    for (const auto& [name, leftOut] : cases) {
        EXPECT_EQ(DebugNufScreen::IsLeftOut(name), leftOut) << name;
    }
}

TEST(DebugNufScreenTest, StepsShowTheirParametersByTheNamesTheyNumber) {
    const std::vector<TutorialActionData> steps = {{4, {"2"}}, {16, {"9"}}, {23, {"1.5"}}, {7, {}}};
    const std::string text = DebugNufScreen::ActionsText(steps);
    EXPECT_NE(text.find("\n\tMonsterCollection"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\tDebug"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\t1.5"), std::string::npos) << "other parameters stand as written";
    EXPECT_EQ(DebugNufScreen::ConditionsText({}), "");
    EXPECT_EQ(DebugNufScreen::ConditionsText({{8, {"5"}}}).find("ChestSummary") != std::string::npos, true);
    // A parameter that should name a value but holds no number spoils the list rather than showing a guess.
    EXPECT_EQ(DebugNufScreen::ActionsText({{4, {"all"}}}), "");
}

} // namespace
} // namespace vusk::game
