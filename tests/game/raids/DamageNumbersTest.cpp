/*
 * Checks how damage numbers are chosen, filled with text and reused. SpawnNumbers picks the
 * template by the damage type and returns the number shown, or null for a type that shows none.
 * FinishedAnimating hides a number and makes it available again, and cleaning up a raid does the
 * same for those still on show.
 */
#include "game/app/format/NumberFormatter.h"
#include "game/raids/DamageNumbersManager.h"
#include "game/raids/RaidTest.h"

namespace vusk::game {
namespace {

using DamageNumberUI::DamageNumbers;
using DamageNumberUI::DamageNumbersManager;

class DamageNumbersTest : public RaidTest {
protected:
    DamageNumbersTest() {
        BootWithRooms(4);
        // Tap and Heal have a text and Stagger has none, and the templates are inactive so that
        // only their copies show. No template is set for raiders, which the first test relies on.
        engine::Node& node = Spawn(R"(
            DamageNumbersManager: {tapTemplate: Tap, healTemplate: Heal, staggerTemplate: Stagger, pool: Pool}
            children:
              Pool: {DamageNumberPool: {}}
              Tap: {active: false, DamageNumbers: {text: .}, SmartText: {}}
              Heal: {active: false, DamageNumbers: {text: .}, SmartText: {}}
              Stagger: {active: false, DamageNumbers: {}}
              Floor: {})");
        m_numbers = node.GetComponent<DamageNumbersManager>();
        m_numbers->Initialise();
        m_floor = node.Find("Floor");
    }

    // Pairs with Initialise in the constructor, while the spawned manager still exists.
    ~DamageNumbersTest() override { m_numbers->Shutdown(); }

    DamageNumbers* Number(const DamageInfo& info) { return m_numbers->SpawnNumbers(info, m_floor, {}); }

    DamageNumbersManager* m_numbers = nullptr;
    engine::Node* m_floor = nullptr;
};

TEST_F(DamageNumbersTest, EachKindShowsItsOwnNumberOrItsTextAndSomeKindsShowNone) {
    // The expected text comes from the formatter, so the test does not depend on how 1234 is
    // written.
    EXPECT_EQ(Number(DamageInfo(1234, DamageType::Heal))->ShownText(),
              NumberFormatter::CurrencyToString(1234, 0, true));
    // An info made from text shows that text in place of an amount.
    EXPECT_EQ(Number(DamageInfo("Immune", DamageType::Tap))->ShownText(), "Immune");
    EXPECT_NE(m_numbers->SpawnSpecialDamage(m_floor, {}), nullptr) << "a template without text still animates";
    EXPECT_EQ(Number(DamageInfo(5, DamageType::None)), nullptr);
    EXPECT_EQ(Number(DamageInfo(5, DamageType::Raider)), nullptr) << "no template set for it";
}

TEST_F(DamageNumbersTest, AFinishedNumberIsReusedAndACleanedUpRaidTakesThemAll) {
    DamageNumbers* first = Number(DamageInfo(3, DamageType::Tap));
    // Called by hand in place of the animation's end.
    first->FinishedAnimating();
    EXPECT_FALSE(first->GetNode().IsActiveSelf());
    DamageNumbers* second = Number(DamageInfo(4, DamageType::Tap));
    // Comparing the pointers shows that it is the same object, switched on again, and not a new
    // one.
    EXPECT_EQ(second, first) << "the pool hands the finished one out again";
    EXPECT_TRUE(second->GetNode().IsActiveSelf());

    // Postponing needs a raid that is running, so an audit is started just for this. The number
    // hidden by it was never finished, so it is the clean-up that takes it.
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("NUF_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    m_raids->PostponeActiveRaids(true);
    EXPECT_FALSE(second->GetNode().IsActiveSelf());
    EXPECT_NE(Number(DamageInfo(6, DamageType::Tap)), nullptr) << "numbers work on after the clean-up";
}

} // namespace
} // namespace vusk::game
