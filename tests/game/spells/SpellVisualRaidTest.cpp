#include "game/raids/Audit.h"
#include "game/raids/RaidTest.h"
#include "game/spells/visuals/SpellVisual.h"
#include "game/spells/visuals/SpellVisualStage.h"
#include "game/spells/visuals/SpellVisualsManager.h"

namespace vusk::game {
namespace {

/// Real audits against monsters whose spells show looks (a guard's stun, a mushroom's slowing spores), with every copy
/// placed on a stage of the test's own.
class SpellVisualRaidTest : public RaidTest {
protected:
    SpellVisualRaidTest() {
        m_visuals = engine::Instantiate(engine::LoadTemplate("managers/SpellVisualsManager"), &m_managers)
                        .GetComponent<SpellVisualsManager>();
        m_stage = &Spawn("{}");
        SpellVisualStage::Replace([this](int, float, bool) { return SpellVisualAnchor{m_stage, {}}; });
        BootWithRooms(2);
    }

    ~SpellVisualRaidTest() override { SpellVisualStage::Replace({}); }

    int Shown() const {
        return static_cast<int>(std::ranges::count_if(
            m_stage->Children(), [](const engine::Node* child) { return !child->IsDestroyPending(); }));
    }

    SpellVisualsManager* m_visuals = nullptr;
    engine::Node* m_stage = nullptr;
};

TEST_F(SpellVisualRaidTest, AHundredAuditsLeaveNoLooksBehind) {
    ASSERT_TRUE(m_visuals->Visuals());
    Place("common_goblin_guard", 0, 20);
    Place("common_mushroom", 1, 20);
    int mostShown = 0;
    for (int audit = 0; audit < 100; ++audit) {
        ASSERT_TRUE(
            m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)))
            << "audit " << audit;
        for (int second = 0; second < 6; ++second) {
            Fight(1);
            mostShown = std::max(mostShown, Shown());
        }
        if (Audit* running = m_raids->GetCurrentAudit(); running && running->IsActive()) {
            m_raids->EndAudit(*running);
        }
        Fight(SpellVisual::KILL_TIMEOUT_SECONDS + 1);
        ASSERT_EQ(Shown(), 0) << "audit " << audit;
    }
    EXPECT_GT(mostShown, 0) << "the fights showed their spells";
    EXPECT_EQ(m_visuals->TrackedVisualCount(), 0);
    EXPECT_EQ(m_visuals->TrackedKeyCount(), 0);
}

} // namespace
} // namespace vusk::game
