/*
 * Ends a running audit in the whole game and checks which spell looks its clean-up kills. One look
 * is begun on a living raider and another on a floor, then the audit is ended directly and its
 * summary is tapped away. The clean-up event marks the moment from which both looks can be judged.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/Audit.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/visuals/FloorSpellLocation.h"
#include "game/spells/visuals/SpellVisual.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// Looks of spells put on the heroes of a running audit and on its floors, in the whole game.
class SpellLookCleanUpGameTest : public test::GameTest {
protected:
    SpellVisual& Look(engine::Node& parent) {
        engine::Node& node = engine::Instantiate(engine::LoadTemplate("spells/visuals/Cloud"), &parent);
        auto* look = node.GetComponent<SpellVisual>();
        EXPECT_NE(look, nullptr);
        return *look;
    }
};

// A look that a hero wears goes when the raid's heroes go, even though he walked out alive; one on a floor stays.
TEST_F(SpellLookCleanUpGameTest, TheEndOfAnAuditSweepsTheLooksOnItsHeroesAndLeavesThoseOnTheFloors) {
    m_game.Start();
    m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    CurrencyGeneratorGroup& cellars = *ManagerCollection::Get<CurrencyGeneratorManager>()->GetCurrencyGeneratorGroup(0);
    for (const auto& room : cellars.Generators()) {
        // Rooms 0 to 3 get a count of one each; those from index 4 on keep what they had.
        if (room->Index() < 4) {
            room->SetCount(1, false);
        }
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    ASSERT_TRUE(raids->StartAuditAtEnvironment(
        ManagerCollection::Get<AuditManager>()->Raids()->GetDefinitionByStringId("L000_RAID_01"), 0, cellars));
    m_game.WaitUntil([&raids] { return raids->GetCurrentAudit()->CurrentState() == Raid::State::Raiding; },
                     "the heroes", 10);
    // Plain auto copies the list's element, so the hero can still be asked whether he lives once
    // the raid is cleaned up.
    const auto hero = raids->GetCurrentAudit()->Party()->AliveRaiders().front();

    // Both looks hang under a node of the test's own, so neither goes merely because a hero's or a
    // floor's node does.
    engine::Node& stage = engine::Node::Create("Stage");
    SpellVisual& onHero = Look(stage);
    onHero.Begin(*hero, false, "");
    SpellVisual& onFloor = Look(stage);
    onFloor.Begin(std::make_shared<FloorSpellLocation>(1, 0), false, "");

    bool cleanedUp = false;
    // Added before the audit is ended, so that the clean-up cannot come unnoticed.
    raids->OnRaidCleanUp.Add(this, [&cleanedUp](Raid&) { cleanedUp = true; });
    raids->EndAudit(*raids->GetCurrentAudit());
    Play("wait-for RaidSummary/Panel/Ransacked/Buttons/Okay 20\ntap RaidSummary/Panel/Ransacked/Buttons/Okay");
    m_game.WaitUntil([&cleanedUp] { return cleanedUp; }, "the clean-up after the audit", 10);
    // The callback writes to a local of this test by reference, so it must be gone before the test
    // returns.
    raids->OnRaidCleanUp.RemoveAll(this);
    EXPECT_TRUE(hero->IsAlive()) << "nothing of the hero's own killed his look";
    EXPECT_TRUE(onHero.IsKilled());
    EXPECT_FALSE(onFloor.IsKilled());
    stage.Destroy();
}

} // namespace
} // namespace vusk::game
