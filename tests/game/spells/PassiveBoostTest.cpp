/*
 * Tests when a unit lets go of an ongoing effect that boosts its passives. The fixture swaps in a
 * small effect table, and each test begins an effect on a unit, clears it and moves the clock with
 * RunFor. The checks cover both sides of the delay as well as a unit destroyed while its delayed
 * clear is pending.
 */
#include "base/Format.h"
#include "game/collectables/CharacterTest.h"

namespace vusk::game {
namespace {

class PassiveBoostTest : public CharacterTest {
protected:
    PassiveBoostTest() {
        // Changes a copy of the tables, so that only the effect table differs from what the base
        // fixture set up.
        auto tables = std::make_shared<CharacterTables>(*m_tables);
        tables->spellEffects = Table<SpellEffectDatabase>("SpellEffectDatabase", R"(
            - {spellEffectId: boost, globalPassiveMultiplier: 0.5}
            - {spellEffectId: sturdy, baseHealthMultiplier: 0.5}
            )");
        m_tables = tables;
    }
};

// A fallen unit that a running boost lets go of keeps it two seconds more; anything else, or a living unit, lets go
// at once.
TEST_F(PassiveBoostTest, AFallenUnitKeepsARunningBoostOfItsPassivesForTwoSeconds) {
    struct Case {
        const char* effect;
        int health;
        bool kept;
    };
    for (const Case& c : {Case{"boost", 0, true}, Case{"boost", 50, false}, Case{"sturdy", 0, false}}) {
        SCOPED_TRACE(Format("{0} at health {1}", c.effect, c.health));
        const auto unit = Unit();
        const auto effect = Begin(*unit, c.effect);
        unit->SetHealth(c.health);
        unit->ClearOngoingEffect(effect->Id);
        EXPECT_EQ(unit->HasOngoingEffect(effect->Id), c.kept);
        if (c.kept) {
            // The row's 0.5 comes on top of a base of 1.
            EXPECT_FLOAT_EQ(unit->DetermineGlobalPassiveMultiplier(), 1.5F);
            // Stops 0.2 seconds short of the delay; the next 0.3 end 0.1 past it, so the checks
            // bracket the moment of release.
            RunFor(Character::GLOBAL_PASSIVE_CLEAR_DELAY_SECONDS - 0.2);
            EXPECT_TRUE(unit->HasOngoingEffect(effect->Id));
            RunFor(0.3);
            EXPECT_FALSE(unit->HasOngoingEffect(effect->Id));
            EXPECT_FLOAT_EQ(unit->DetermineGlobalPassiveMultiplier(), 1);
        }
        effect->Terminate();
        m_registry->CleanUpRemovedEffects();
    }
}

TEST_F(PassiveBoostTest, ADelayedClearOfAUnitThatHasGoneDoesNothing) {
    auto unit = Unit();
    const auto effect = Begin(*unit, "boost");
    unit->SetHealth(0);
    unit->ClearOngoingEffect(effect->Id);
    // Drops the test's unit while the delayed clear is pending; it then comes due without one.
    unit.reset();
    RunFor(Character::GLOBAL_PASSIVE_CLEAR_DELAY_SECONDS + 0.5);
    effect->Terminate();
    m_registry->CleanUpRemovedEffects();
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
}

} // namespace
} // namespace vusk::game
