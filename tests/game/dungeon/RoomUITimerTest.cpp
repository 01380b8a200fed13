/*
 * Refreshes a room's timer while parts of it are missing and reads the errors it reports. The
 * first refresh has no generator, the second has one but no timer text, so the reports change as
 * the gaps are filled. Each report also names the spell kept in a static field of OngoingEffect.
 */
#include "game/dungeon/views/RoomUITimer.h"
#include "game/economy/ProgressionTest.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/spells/OngoingEffect.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class RoomUITimerTest : public ProgressionTest {
protected:
    RoomUITimerTest() { Boot(); }
    // The id is static and would otherwise carry over into later tests.
    ~RoomUITimerTest() override { OngoingEffect::MostRecentSpellEffectId.clear(); }
};

TEST_F(RoomUITimerTest, ATimerThatLostAWidgetReportsWhichAndTheSpellRemovedLast) {
    OngoingEffect::MostRecentSpellEffectId = "haste";
    // Only timerSuperSpeed is wired. The children Timer and Slider exist, but a child's name alone
    // does not bind it, so m_timer stays null.
    engine::Node& node = Spawn(R"(
RoomUITimer: {timerSuperSpeed: Fast}
children:
  Fast: {}
  Timer: {Rect: {}, SmartText: {}}
  Slider: {Rect: {}, Image: {}}
)");
    auto& timer = *node.GetComponent<RoomUITimer>();
    // Nothing bound yet: the room is what is missing.
    timer.Refresh();
    EXPECT_FALSE(timer.IsSuperSpeed());
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("RoomUITimerRefreshException"),
                                  HasSubstr("m_generator was null. Caused by removing spell: haste")),
                            AllOf(HasSubstr("MissingGenerator"), HasSubstr("Caused by removing spell: haste"))));

    timer.Initialise(*Get<CurrencyGeneratorManager>().GetGenerator(0, 0));
    timer.Refresh();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("m_timer was null. Caused by removing spell: haste")));
}

} // namespace
} // namespace vusk::game
