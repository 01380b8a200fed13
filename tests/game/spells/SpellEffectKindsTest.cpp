/*
 * Checks what each kind of spell effect does to its target: instant kinds act once and are not
 * kept, lasting kinds stay registered until their time is up, and ailments strike at intervals.
 * Each test builds a spell from a single effect row, taps it and reads the result from a fake unit
 * that is caster and target in one. Time is then stepped by hand, so that endings and blows can be
 * checked close to their moment.
 */
#include "game/spells/SpellTest.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using test::FakeTarget;

/// A spell tapped by its caster that hits the caster itself, with one effect row.
class SpellEffectKindsTest : public test::SpellTest {
protected:
    // Puts the given fields into the row of effect e and makes the spell that uses it. The
    // cool-down of 100 seconds is longer than the time any test here steps through.
    std::shared_ptr<Spell> SelfSpell(ISpellCaster& caster, std::string_view effect) {
        Rows("[{spellId: s, trigger: OnTap, chance: 1, cooldownSeconds: 100, target: Self, spellEffectId1: e}]",
             "[{spellEffectId: e, " + std::string(effect) + "}]");
        return Make(caster, "s");
    }
};

TEST_F(SpellEffectKindsTest, InstantKindsActOnTheNumbersOnce) {
    struct Case {
        std::string effect;
        std::vector<int> blows;
        std::vector<int> heals;
        float pushed;
    };
    const std::vector<Case> cases = {
        {"nuke: 1.5", {13}, {}, 0},                   // 1.5 × a roll of 9, rounded down
        {"heal: 0.25", {}, {25}, 0},                  // a quarter of the caster's maximum health
        {"pushForce: 50", {}, {}, 0.5F},              // hundredths of a room
        {"nuke: 1, levelMultiplier: 1", {18}, {}, 0}, // grows with the caster's level: 9 × (1 + 1 × (2 − 1))
    };
    for (const Case& each : cases) {
        FakeTarget unit;
        // With a roll of 9, 1.5 × 9 is 13.5, which tells rounding down from rounding up.
        unit.attackRoll = 9;
        // Only the levelMultiplier row is cast at level 2; at level 1 the other results stay
        // unscaled.
        unit.level = each.effect.find("levelMultiplier") != std::string::npos ? 2 : 1;
        auto spell = SelfSpell(unit, each.effect);
        spell->OnTap();
        EXPECT_EQ(unit.blows, each.blows) << each.effect;
        EXPECT_EQ(unit.heals, each.heals) << each.effect;
        EXPECT_FLOAT_EQ(unit.pushed, each.pushed) << each.effect;
        EXPECT_FALSE(spell->HasOngoingEffects()) << each.effect << ": instant effects are not kept";
        EXPECT_TRUE(m_registry->ActiveEffects().empty()) << each.effect;
    }
}

TEST_F(SpellEffectKindsTest, AHealFromACasterWithoutHealthHealsNobody) {
    FakeTarget unit;
    // Half of 0 is 0, and such a heal must not reach the target at all, not even as an entry of 0.
    unit.maxHealth = 0;
    auto spell = SelfSpell(unit, "heal: 0.5");
    spell->OnTap();
    EXPECT_TRUE(unit.heals.empty());
}

TEST_F(SpellEffectKindsTest, LastingKindsHoldTheTargetUntilTheyEnd) {
    // A stun lasts its own time even when the row gives no duration; multipliers last the row's duration.
    const std::vector<std::pair<std::string, double>> cases = {
        {"stunDurationSeconds: 2", 2},
        {"durationSeconds: 3, movementSpeedMultiplier: -0.5", 3},
        {"durationSeconds: 1.5, silence: true", 1.5},
        {"durationSeconds: 2, curse: 0.5", 2},
        {"durationSeconds: 2, spellShield: 0.5", 2},
        {"durationSeconds: 2, missChance: 30", 2},
    };
    for (const auto& [effect, seconds] : cases) {
        FakeTarget unit;
        auto spell = SelfSpell(unit, effect);
        spell->OnTap();
        ASSERT_EQ(unit.effects.size(), 1U) << effect;
        // The id kept by the unit is the key to the same effect in the registry.
        const std::uint64_t id = *unit.effects.begin();
        ASSERT_TRUE(m_registry->GetOngoingEffect(id)) << effect;
        EXPECT_DOUBLE_EQ(m_registry->GetOngoingEffect(id)->DurationSeconds, seconds) << effect;
        // Stops 0.1 seconds before the end, then goes 0.1 past it: a stun of 2 seconds is seen
        // running at 1.9 and gone at 2.1.
        Step(*spell, seconds - 0.1);
        EXPECT_TRUE(m_registry->GetOngoingEffect(id)) << effect << " still runs";
        Step(*spell, 0.2);
        EXPECT_FALSE(m_registry->GetOngoingEffect(id)) << effect << " has ended";
        EXPECT_TRUE(m_registry->ActiveEffects().empty()) << effect;
    }
}

TEST_F(SpellEffectKindsTest, AnAilmentActsAtEachIntervalButTheLast) {
    FakeTarget unit;
    unit.attackRoll = 10;
    // Half a roll of 10 makes blows of 5. Of the three intervals of 2 seconds, those ending at 2
    // and 4 strike, and the one ending at 6 only closes the ailment.
    auto spell = SelfSpell(unit, "durationSeconds: 6, nuke: 0.5, statusAilmentTotalTicks: 3, statusAilmentInterval: 2");
    spell->OnTap();
    EXPECT_TRUE(unit.blows.empty()) << "nothing acts at the hand-over";
    ASSERT_EQ(m_ailments->StatusAilments().size(), 1U);
    std::vector<double> struck;
    // 80 steps of 0.1 cover 8 seconds, so a blow at or after the end at 6 would be noticed.
    for (int tick = 1; tick <= 80; ++tick) {
        const std::size_t before = unit.blows.size();
        Step(*spell, 0.1);
        if (unit.blows.size() > before) {
            struck.push_back(tick / 10.0);
        }
    }
    ASSERT_EQ(struck.size(), 2U);
    // The tolerance lets a blow fall one step early or late, since repeated steps of 0.1 do not
    // add up exactly.
    EXPECT_NEAR(struck[0], 2, 0.11);
    EXPECT_NEAR(struck[1], 4, 0.11);
    EXPECT_EQ(unit.blows, (std::vector<int>{5, 5}));
    EXPECT_TRUE(m_ailments->StatusAilments().empty()) << "the third interval ends it";
    m_ailments->AddTime(100);
}

TEST_F(SpellEffectKindsTest, AnAilmentOnADeadTargetEndsAtItsNextTick) {
    FakeTarget unit;
    auto spell = SelfSpell(unit, "durationSeconds: 6, nuke: 0.5, statusAilmentTotalTicks: 5, statusAilmentInterval: 1");
    spell->OnTap();
    // The target dies after the hand-over but before the first tick at 1 second; that tick must
    // end the ailment without a blow, although five were asked for.
    unit.health = 0;
    Step(*spell, 1.05);
    EXPECT_TRUE(unit.blows.empty());
    EXPECT_TRUE(m_ailments->StatusAilments().empty());
}

TEST_F(SpellEffectKindsTest, TimeAwayNeverMovesAnAilment) {
    FakeTarget unit;
    auto spell = SelfSpell(unit, "durationSeconds: 6, nuke: 0.5, statusAilmentTotalTicks: 3, statusAilmentInterval: 2");
    spell->OnTap();
    // Adding 100 seconds in this way, far more than the ailment's whole length, must leave the
    // first interval with its full 2 seconds.
    m_ailments->AddTime(100);
    ASSERT_EQ(m_ailments->StatusAilments().size(), 1U);
    EXPECT_DOUBLE_EQ(m_ailments->StatusAilments()[0].RemainingTime, 2);
}

} // namespace
} // namespace vusk::game
