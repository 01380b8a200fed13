/*
 * Checks when a dungeon's own spell runs, as its row's flags and the raids around it decide. The
 * fixture supplies a single lasting slow, and the tests read rows that refer to it, initialise
 * them from the tables and tell them of raids starting and ending. Whether the spell has ongoing
 * effects is the sign that it runs. A row has to be initialised before it is told of raids, as
 * that is when it gets its spell.
 */
#include "game/spells/EnvironmentalSpell.h"
#include "game/raids/EnvironmentCharacter.h"
#include "game/raids/Raid.h"
#include "game/spells/EnvironmentalSpellData.h"
#include "game/spells/SpellTest.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

/// A raid of either kind that does nothing itself.
class FakeRaid final : public Raid {
public:
    // One flag settles every answer: the player attacks in PvP and defends in PvE.
    explicit FakeRaid(bool pvp) : m_pvp(pvp) {}
    bool PlayerIsAttacker() const override { return m_pvp; }
    bool IsPvP() const override { return m_pvp; }
    bool IsPvE() const override { return !m_pvp; }
    void Update(double /*deltaTime*/) override {}
    bool IsVictorious() const override { return false; }

private:
    bool m_pvp;
};

/// The dungeon's spell: a lasting slow on every hero for as long as it runs.
class EnvironmentalSpellTest : public test::SpellTest {
protected:
    EnvironmentalSpellTest() {
        Rows("[{spellId: damp, targetType: Enemies, targetLocation: Global, target: All, trigger: Constant, chance: 1,"
             " spellEffectId1: slow}]",
             "[{spellEffectId: slow, movementSpeedMultiplier: -0.1}]");
    }

    // A row has no spell until it is initialised, so the pointer is tested first.
    static bool Runs(const EnvironmentalSpellData& row) {
        return row.m_envSpell && row.m_envSpell->HasOngoingEffects();
    }
};

TEST_F(EnvironmentalSpellTest, EachRaidStartAndEndDecidesWhetherTheSpellRuns) {
    // The four answers stand in the order in which the test makes its calls.
    struct Case {
        std::string flags;
        bool duringAudit;
        bool afterAudit;
        bool duringAttack;
        bool afterAttack;
    };
    // Each row goes through all four events without being reset, so stopping is tested as much as
    // starting. With activeAfterPve the spell starts when the audit ends, and has to stop when the
    // attack starts.
    const std::vector<Case> cases = {
        {"{envSpellId: damp, activeDuringPve: true}", true, false, false, false},
        {"{envSpellId: damp, activeAfterPve: true}", false, true, false, false},
        {"{envSpellId: damp, activeDuringPve: true, activeAfterPve: true}", true, true, false, false},
        {"{envSpellId: damp, activeDuringPvp: true}", false, false, true, false},
        {"{envSpellId: damp, activeAfterPvp: true}", false, false, false, true},
        {"{envSpellId: damp, activeDuringEvent: true}", false, false, false, false}, // no event run is under way
    };
    const FakeRaid audit(false);
    const FakeRaid attack(true);
    for (const Case& each : cases) {
        auto row = engine::ReadValue<EnvironmentalSpellData>(engine::ContentValue::Parse(each.flags, "row"));
        row.Initialize(m_tables.get());
        ASSERT_TRUE(row.m_envSpell) << each.flags;
        EXPECT_FALSE(Runs(row)) << each.flags << ": nothing runs before a raid";
        row.RaidStarted(audit);
        EXPECT_EQ(Runs(row), each.duringAudit) << each.flags;
        row.RaidEnded(audit);
        EXPECT_EQ(Runs(row), each.afterAudit) << each.flags;
        row.RaidStarted(attack);
        EXPECT_EQ(Runs(row), each.duringAttack) << each.flags;
        row.RaidEnded(attack);
        EXPECT_EQ(Runs(row), each.afterAttack) << each.flags;
        // Stops whatever the last event left running, as with activeAfterPvp. Otherwise the
        // registry could not be empty after the clean-up below.
        row.StopEnvSpell();
    }
    m_registry->CleanUpRemovedEffects();
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
}

TEST_F(EnvironmentalSpellTest, ARowCastOnInitialisationRunsBeforeAnyRaid) {
    auto row = engine::ReadValue<EnvironmentalSpellData>(
        engine::ContentValue::Parse("{envSpellId: damp, castOnInit: true}", "row"));
    row.Initialize(m_tables.get());
    EXPECT_TRUE(Runs(row));
    // Adds far more time than a raid step would, to show that a Constant spell does not run out.
    row.AddTime(1000);
    EXPECT_TRUE(Runs(row)) << "time away does not end a spell that lasts";
    row.StopEnvSpell();
}

// The environment character counts as a defender in the player's own audit defence, while having
// no caster at all puts nobody on that side.
TEST_F(EnvironmentalSpellTest, TheDungeonStandsWithTheDefence) {
    const EnvironmentCharacter dungeon;
    EXPECT_TRUE(SpellTargetingLogic::IsDefendingSide(&dungeon, DefenseSetupType::OwnAuditDefense));
    EXPECT_FALSE(SpellTargetingLogic::IsDefendingSide(nullptr, DefenseSetupType::OwnAuditDefense));
}

} // namespace
} // namespace vusk::game
