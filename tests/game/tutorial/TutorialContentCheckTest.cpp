/*
 * Feeds small samples of tutorial content to CheckTutorials and looks at the list of problems it
 * returns. Check builds a complete YAML document around a sample, reads it into tutorial data and
 * has it checked against the names that the fixture gathered from content. Sound content must give
 * an empty list, while a broken sample must give a problem with a certain wording. No tutorial is
 * started here.
 */
#include "game/tutorial/TutorialContentCheck.h"
#include "engine/content/ContentValue.h"
#include "support/EngineTest.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {
namespace {

class TutorialContentCheckTest : public test::EngineTest {
protected:
    // m_names is filled before this body runs, so gathering the names cannot rely on this call.
    TutorialContentCheckTest() { Vorlan::Localisation::Initialise(); }

    // The text in steps continues the mapping of the first tutorial, so it may begin with any of
    // that tutorial's keys. Its further lines must bring their own indent of four spaces, and a
    // tutorial passed in more starts with "  - id:" at two, or the YAML no longer nests as meant.
    std::vector<std::string> Check(std::string_view steps, std::string_view more = {}) {
        // Samples depend on these two names: ONE is the tutorial that waits for itself, and
        // grizzle is the sole speaker, so nobody is a missing one.
        const std::string yaml =
            "speakers: [{id: grizzle}]\ntutorials:\n  - id: ONE\n    " + std::string(steps) + "\n" + std::string(more);
        return CheckTutorials(TutorialDataSO::Read(engine::ContentValue::Parse(yaml, "test")), m_names);
    }

    TutorialContentNames m_names = TutorialContentNames::FromContent();
};

TEST_F(TutorialContentCheckTest, TheGamesOwnTutorialsAndASoundOnePass) {
    EXPECT_THAT(CheckTutorials(TutorialDataSO::Load(), m_names), testing::IsEmpty());
    // The order matters in this sample: WheelSpun stands last among the conditions, the narrowed
    // input and the pause are both taken back, and no wait follows the unlock and the chest.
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
    // Steps that rely on a screen, each right behind what brings the screen up, with only overlay and talk between.
    EXPECT_THAT(Check(R"(startWhen: [[WaitForPvpHubPage, 1]]
    steps:
      - [WaitForPVPHubPage, 1]
      - [WaitForAssignedAttackers]
      - [WaitForPVPDefenseOpen]
      - [Darkenate, bottom_bar_prestige]
      - [TutorialMessage, TUT_START_WELCOME, grizzle, grin]
      - [WaitForPVPDefenseSetup]
      - [NUFPrestigeStart]
      - [TutorialMessage, TUT_START_WELCOME, grizzle, grin]
      - [NUFPrestigePerform]
      - [WaitForPrestigeState, 2, "True"]
      - [Darkenate, bottom_bar_prestige]
      - [WaitForPrestige]
      - [WaitForNUFPrestigeFinish]
      - [OpenPopup, 5]
      - [HideDarkenator]
      - [WaitForPopupClosed, 5]
      - [WaitForEventHubTab, 0]
      - [EventHubOpenPaginatedPopup]
      - [WaitForAssignedAttackersEvent])"),
                testing::IsEmpty());
}

// One row of the table: a sample with a mistake and the words that must report it.
struct BrokenTutorial {
    // Printed when the row fails, to tell which one it was.
    const char* fault;
    const char* tutorial;
    // Just a part of the message, so the rest of its wording can change freely.
    const char* problem;
};

TEST_F(TutorialContentCheckTest, EachKindOfMistakeIsNamed) {
    // Steps and parameters count from 1, the kind not included: [FingerElement, 1] has parameter 1
    // and lacks parameter 2. The rows about screens are near misses of the sound sample above.
    // There a Darkenate stands between WaitForPVPDefenseOpen and the spoken line, and
    // WaitForPVPDefenseSetup passes; without it the player could leave during the line, and step 3
    // is reported.
    const BrokenTutorial cases[] = {
        {"an unknown step", "steps: [[Jump]]", "unknown kind Jump"},
        {"an unknown condition", "startWhen: [[29]]", "unknown condition 29"},
        {"a parameter of the wrong kind", "steps: [[UnlockGameArea, lots]]", "whole number"},
        {"a missing parameter", "steps: [[FingerElement, 1]]", "parameter 2"},
        {"a condition's missing parameter", "startWhen: [[CurrentPopup]]", "parameter 1"},
        {"a condition's parameter of the wrong kind", "startWhen: [[CurrentPopup, settings]]", "whole number"},
        {"an inner condition's parameter of the wrong kind", "steps: [[WaitForCondition, CurrentPopup, settings]]",
         "whole number"},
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
        {"a close waited for with the screen not open", "steps: [[WaitForPopupClosed, 5]]",
         "step 1: WaitForPopupClosed must come right behind"},
        {"a close waited for after the player was let roam",
         "steps: [[WaitForPopup, 5], [WaitForCondition, RaidStatus, \"0\"], [WaitForPopupClosed, 5]]",
         "step 3: WaitForPopupClosed must come right behind"},
        {"a close of another screen", "steps: [[OpenPopup, 6], [WaitForPopupClosed, 5]]", "step 2: WaitForPopupClosed"},
        {"a placed defender heard outside the set-up", "steps: [[WaitForPVPDefenseSetup]]", "WaitForPVPDefenseOpen"},
        {"a line during which the player may leave the set-up",
         "steps: [[WaitForPVPDefenseOpen], [TutorialMessage, TUT_START_WELCOME, grizzle, grin], "
         "[WaitForPVPDefenseSetup]]",
         "step 3: WaitForPVPDefenseSetup"},
        {"a hub page without the hub", "steps: [[WaitForPVPHubPage, 1]]", "behind the wait for the PvP hub"},
        {"picked raiders once the hub may be gone",
         "steps: [[WaitForPopup, 25], [OpenPopup, 2], [WaitForAssignedAttackers]]", "step 3: WaitForAssignedAttackers"},
        {"the event's raiders without its hub", "steps: [[WaitForAssignedAttackersEvent]]", "the event hub"},
        {"the first claim's end on a plain prestige screen", "steps: [[WaitForPopup, 1], [WaitForNUFPrestigeFinish]]",
         "behind NUFPrestigeStart"},
        {"the first claim signed without its screen", "steps: [[NUFPrestigePerform]]", "behind NUFPrestigeStart"},
    };
    for (const BrokenTutorial& broken : cases) {
        const std::vector<std::string> problems = Check(broken.tutorial);
        // One matching problem is enough, since a sample may raise others too. A row that fails
        // does not stop the rows after it.
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(broken.problem))) << broken.fault;
    }
}

TEST_F(TutorialContentCheckTest, ATutorialThatIsNotStoredComesAfterEveryUnlock) {
    // ONE is listed before TWO, whose step unlocks a feature, and that order is the mistake. The
    // problem is reported against ONE, the tutorial that is not stored.
    const std::vector<std::string> problems = Check("saveWhenCompleted: false\n    steps: [[Comment]]", R"(
  - id: TWO
    steps: [[UnlockGameArea, 7]])");
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr("ONE: is not stored")));
}

} // namespace
} // namespace vusk::game
