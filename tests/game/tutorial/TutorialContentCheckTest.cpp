#include "game/tutorial/TutorialContentCheck.h"
#include "engine/content/ContentValue.h"
#include "support/EngineTest.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {
namespace {

class TutorialContentCheckTest : public test::EngineTest {
protected:
    TutorialContentCheckTest() { Vorlan::Localisation::Initialise(); }

    std::vector<std::string> Check(std::string_view steps, std::string_view more = {}) {
        const std::string yaml =
            "speakers: [{id: grizzle}]\ntutorials:\n  - id: ONE\n    " + std::string(steps) + "\n" + std::string(more);
        return CheckTutorials(TutorialDataSO::Read(engine::ContentValue::Parse(yaml, "test")), m_names);
    }

    TutorialContentNames m_names = TutorialContentNames::FromContent();
};

TEST_F(TutorialContentCheckTest, TheGamesOwnTutorialsAndASoundOnePass) {
    EXPECT_THAT(CheckTutorials(TutorialDataSO::Load(), m_names), testing::IsEmpty());
    EXPECT_THAT(Check(R"(startWhen: [[GoldAmount, 10], [WheelSpun]]
    steps:
      - [TutorialMessage, TUT_START_WELCOME, grizzle, grin]
      - [Darkenate, room_0_purchase, bottom_bar_prestige]
      - [LimitInteraction, room_3_upgrade]
      - [WaitForCondition, RaidPastPoint, "0|3|0.5"]
      - [RestoreInteraction]
      - [ToggleRaidPause, "true"]
      - [ToggleRaidPause, "FALSE"]
      - [UnlockGameArea, 7]
      - [GiveChestReward, free_wooden]
      - [TrackProgress])"),
                testing::IsEmpty());
}

struct BrokenTutorial {
    const char* fault;
    const char* tutorial;
    const char* problem;
};

TEST_F(TutorialContentCheckTest, EachKindOfMistakeIsNamed) {
    const BrokenTutorial cases[] = {
        {"an unknown step", "steps: [[Jump]]", "unknown kind Jump"},
        {"an unknown condition", "startWhen: [[29]]", "unknown condition 29"},
        {"a parameter of the wrong kind", "steps: [[UnlockGameArea, lots]]", "whole number"},
        {"a missing parameter", "steps: [[FingerElement, 1]]", "parameter 2"},
        {"a missing target", "steps: [[Darkenate, nowhere]]", "points at nowhere"},
        {"an inner condition's missing target", "steps: [[WaitForCondition, 99, x]]", "unknown condition 99"},
        {"a missing speaker", "steps: [[TutorialMessage, TUT_START_WELCOME, nobody, grin]]", "nobody speak"},
        {"a missing text", "steps: [[TutorialMessage, TUT_NO_SUCH_LINE, grizzle, grin]]", "TUT_NO_SUCH_LINE"},
        {"a missing screen", "steps: [[OpenPopup, 999]]", "names the screen 999"},
        {"a missing chest", "steps: [[GiveChestReward, no_chest]]", "names the chest no_chest"},
        {"a missing raid", "steps: [[ForceNextRaid, 9, 100, \"True\"]]", "new player's raid 9"},
        {"a missing feature", "steps: [[UnlockGameArea, 99]]", "names the feature 99"},
        {"narrowed input never given back", "steps: [[LimitInteraction, room_0], [HideFinger]]", "never restores"},
        {"a pause never lifted", "steps: [[ToggleRaidPause, \"True\"]]", "never resumes"},
        {"a grant followed by a wait", "steps: [[AwardFreeSpin], [WaitForSeconds, 1]]", "after the grant of step 1"},
        {"the wheel's condition before another", "startWhen: [[WheelSpun], [GoldAmount, 1]]", "WheelSpun must be"},
        {"a wait for no tutorial", "startWhen: [[TutorialCompleted, NOBODY]]", "can never start"},
        {"a wait for itself", "startWhen: [[TutorialCompleted, ONE]]", "waits for itself"},
    };
    for (const BrokenTutorial& broken : cases) {
        const std::vector<std::string> problems = Check(broken.tutorial);
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(broken.problem))) << broken.fault;
    }
}

TEST_F(TutorialContentCheckTest, ATutorialThatIsNotStoredComesAfterEveryUnlock) {
    const std::vector<std::string> problems = Check("saveWhenCompleted: false\n    steps: [[Comment]]", R"(
  - id: TWO
    steps: [[UnlockGameArea, 7]])");
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr("ONE: is not stored")));
}

} // namespace
} // namespace vusk::game
