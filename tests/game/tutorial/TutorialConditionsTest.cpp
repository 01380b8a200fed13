#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialTypes.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

class TutorialConditionsTest : public test::EngineTest {
protected:
    static bool Met(TutorialConditionTypes type, std::vector<std::string> parameters) {
        const auto condition = TutorialConditionFactory::CreateCondition(static_cast<int>(type), parameters);
        return condition && condition->IsConditionMet();
    }
};

// Without a dungeon view there is no dungeon of the boss's own on screen: a lesson that waits for it waits, and one
// that waits to be away from it may go on.
TEST_F(TutorialConditionsTest, WithNoDungeonShownTheBossIsNotInTheirOwn) {
    EXPECT_FALSE(Met(TutorialConditionTypes::InOwnDungeon, {"True"}));
    EXPECT_TRUE(Met(TutorialConditionTypes::InOwnDungeon, {"False"}));
}

} // namespace
} // namespace vusk::game
