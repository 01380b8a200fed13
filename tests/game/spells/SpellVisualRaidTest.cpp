#include "game/raids/Audit.h"
#include "game/raids/RaidTest.h"
#include "game/spells/CharacterEffectManager.h"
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

    /// Frames as the game runs them: the raid, and the monsters and set-ups, whose spells go on between audits.
    void Play(double seconds) {
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            Fight(STEP);
            m_characters->UpdateTime(STEP);
            m_setups->UpdateTime(STEP);
        }
    }

    int Shown() const {
        return static_cast<int>(std::ranges::count_if(
            m_stage->Children(), [](const engine::Node* child) { return !child->IsDestroyPending(); }));
    }

    SpellVisualsManager* m_visuals = nullptr;
    engine::Node* m_stage = nullptr;
};

// Both registries, that of the running effects and that of their looks, end where they began: every effect that an
// audit starts is ended and cleaned up, and every copy it shows is gone and forgotten.
TEST_F(SpellVisualRaidTest, AHundredAuditsLeaveTheEffectsAndTheirLooksWhereTheyBegan) {
    ASSERT_TRUE(m_visuals->Visuals());
    auto* registry = ManagerCollection::Get<CharacterEffectManager>().Get();
    ASSERT_TRUE(registry);
    Place("common_goblin_guard", 0, 20);
    Place("common_mushroom", 1, 20);
    Play(1);
    const std::vector<std::uint64_t> effectsBefore = registry->ActiveEffects();
    const int visualsBefore = m_visuals->TrackedVisualCount();
    const int keysBefore = m_visuals->TrackedKeyCount();
    int mostShown = 0;
    std::size_t mostEffects = 0;
    for (int audit = 0; audit < 100; ++audit) {
        ASSERT_TRUE(
            m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)))
            << "audit " << audit;
        for (int second = 0; second < 6; ++second) {
            Play(1);
            mostShown = std::max(mostShown, Shown());
            mostEffects = std::max(mostEffects, registry->ActiveEffects().size());
        }
        if (Audit* running = m_raids->GetCurrentAudit(); running && running->IsActive()) {
            m_raids->EndAudit(*running);
        }
        Play(SpellVisual::KILL_TIMEOUT_SECONDS + 1);
        ASSERT_EQ(Shown(), 0) << "audit " << audit;
        ASSERT_EQ(registry->ActiveEffects(), effectsBefore) << "audit " << audit;
        ASSERT_EQ(registry->PendingCleanUps(), 0) << "audit " << audit;
    }
    EXPECT_GT(mostShown, 0) << "the fights showed their spells";
    EXPECT_GT(mostEffects, effectsBefore.size()) << "the fights started effects";
    EXPECT_EQ(m_visuals->TrackedVisualCount(), visualsBefore);
    EXPECT_EQ(m_visuals->TrackedKeyCount(), keysBefore);
}

} // namespace
} // namespace vusk::game
