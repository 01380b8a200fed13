/*
 * Runs whole spells against fake units and follows their lasting effects from cast to clean-up.
 * Rows and Make from the SpellTest fixture build the spells, and Step moves the clock, the spell,
 * the ailments and the registry together. The tests look at the schedule of delayed effects, at
 * what the registry still holds afterwards, and at the limits on lasting effects and on chained
 * casts.
 */
#include "game/spells/SpellCastDepth.h"
#include "game/spells/SpellTest.h"

#include <set>

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using test::FakeTarget;

using SpellRunTest = test::SpellTest;

/// The moments at which the spell's lasting effects began, over `seconds` in steps of half a second.
std::vector<double> BeginTimes(test::SpellTest& test, Spell& spell, double seconds) {
    // An effect stays in the list over many steps, so its Id tells whether it was met before. One
    // that began and ended within a single step would be missed.
    std::set<std::uint64_t> seen;
    std::vector<double> begun;
    // Multiples of 0.5 are exact in binary, which lets the caller compare the times with plain
    // equality.
    for (double now = 0.5; now <= seconds; now += 0.5) {
        test.Step(spell, 0.5);
        for (const auto& effect : spell.Effects().OngoingEffects()) {
            if (seen.insert(effect->Id).second) {
                begun.push_back(now);
            }
        }
    }
    return begun;
}

TEST_F(SpellRunTest, DelayedEffectsBeginOnScheduleWithTheirRepeats) {
    Rows("[{spellId: s, trigger: Castable, chance: 1, cooldownSeconds: 60, target: Self, spellEffectId1: e},"
         " {spellId: now, trigger: Castable, chance: 1, cooldownSeconds: 60, target: Self, spellEffectId1: n}]",
         "[{spellEffectId: e, delayTimeSeconds: 2, durationSeconds: 3, repeatCount: 2, attackDamageMultiplier: 0.5},"
         " {spellEffectId: n, durationSeconds: 3, repeatCount: 2, attackDamageMultiplier: 0.5}]");
    FakeTarget unit;
    auto delayed = Make(unit, "s");
    delayed->PlayerCast();
    delayed->PlayerCast(); // cooling down: nothing more is scheduled
    EXPECT_EQ(delayed->DelayedEffects().size(), 3U);
    // The first application comes after the delay of 2 seconds and each repeat one duration of 3
    // seconds later: 2, 5 and 8.
    EXPECT_EQ(BeginTimes(*this, *delayed, 12), (std::vector<double>{2, 5, 8}));

    auto immediate = Make(unit, "now");
    immediate->PlayerCast();
    EXPECT_TRUE(immediate->DelayedEffects().empty()) << "repeats only follow a delayed first application";
    EXPECT_EQ(immediate->Effects().OngoingEffects().size(), 1U);
}

TEST_F(SpellRunTest, AHundredCastsAndEndsLeaveTheRegistryEmpty) {
    Rows("[{spellId: s, trigger: Castable, chance: 1, cooldownSeconds: 1, target: Self, spellEffectId1: e}]",
         "[{spellEffectId: e, durationSeconds: 0.5, attackDamageMultiplier: 0.5}]");
    FakeTarget unit;
    auto spell = Make(unit, "s");
    for (int cast = 0; cast < 100; ++cast) {
        spell->PlayerCast();
        ASSERT_EQ(m_registry->ActiveEffects().size(), 1U) << "cast " << cast;
        // One second covers both the cool-down of 1 second and the effect's half second, so the
        // next cast is ready and finds the registry empty.
        Step(*spell, 1);
    }
    EXPECT_FALSE(spell->HasOngoingEffects());
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
    EXPECT_EQ(m_registry->PendingCleanUps(), 0);
}

TEST_F(SpellRunTest, OneSpellHoldsAtMostAHundredLastingEffects) {
    Rows("[{spellId: s, trigger: OnTap, chance: 1, cooldownSeconds: 0.001, target: Self, spellEffectId1: e}]",
         "[{spellEffectId: e, durationSeconds: 1000, attackDamageMultiplier: 0.5}]");
    FakeTarget unit;
    auto spell = Make(unit, "s");
    // One tap more than the limit. Each 0.01 second outlasts the cool-down of 0.001, and the
    // effects last 1000 seconds, so neither cooling nor expiry explains the count.
    for (int tap = 0; tap < SpellEffects::MAX_ONGOING_EFFECTS + 1; ++tap) {
        spell->OnTap();
        m_clock->Advance(0.01);
        TimeManager::Instance().CacheTime();
    }
    EXPECT_EQ(spell->Effects().OngoingEffects().size(), std::size_t{SpellEffects::MAX_ONGOING_EFFECTS});
    spell->StopAllEffects();
    m_registry->CleanUpRemovedEffects();
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
}

TEST_F(SpellRunTest, AChainOfInstantEffectsStopsAtTheNestingBound) {
    // Every blow chains into the next from where its target stands, for ever but for the bound.
    Rows("[{spellId: s, trigger: OnTap, chance: 1, cooldownSeconds: 1, target: Self, chainingChance: 100,"
         " spellEffectId1: e}]",
         "[{spellEffectId: e, nuke: 1}]");
    FakeTarget unit;
    // Plenty of health keeps the unit alive, so that the bound and not its death ends the chain.
    unit.health = 1000000;
    auto spell = Make(unit, "s");
    spell->OnTap();
    EXPECT_GT(unit.blows.size(), 1U);
    EXPECT_LE(unit.blows.size(), std::size_t{SpellCastDepth::MAX_DEPTH});
    EXPECT_EQ(SpellCastDepth::Depth(), 0);
}

} // namespace
} // namespace vusk::game
